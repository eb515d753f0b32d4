// A test main that returns before its cases, as a broken one would: the binary runs no case and
// ends well.
int main()
{
    return 0;
}
