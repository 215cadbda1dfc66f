// The program is never run: building it is the check.
int main()
{
    return 0;
}
