# What every side of compat shares, as one list for each side's library:
# paths from compat/, the folder orvexa_layer is given.
set(ORVEXA_COMPAT_CORE_SOURCES
    core/box_keys.cpp
    core/display_settings.cpp
    core/fonts.cpp
    core/gl_context.cpp
    core/handles.cpp
    core/message_boxes.cpp
    core/module.cpp
    core/queue.cpp
    core/refuse.cpp
    core/state.cpp
    core/window_class.cpp
    core/window_messages.cpp
    core/window_state.cpp)
set(ORVEXA_COMPAT_CORE_HEADERS core/refuse.h core/registry.h core/side.h core/state.h
    core/windowing.h)
