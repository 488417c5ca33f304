// The whole of one layer linked with nothing above it: the program does
// nothing, its link is the check.
int main() {
    return 0;
}
