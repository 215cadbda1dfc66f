// Stands in for the updater: writes its arguments, the first line of its
// standard input and its command line as the process list shows it to
// "updater-fake.txt" beside itself, then ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::string input;
    std::getline(std::cin, input);
    std::ifstream cmdlineFile("/proc/self/cmdline", std::ios::binary);
    std::string cmdline((std::istreambuf_iterator<char>(cmdlineFile)),
                        std::istreambuf_iterator<char>());
    for (char& c : cmdline) {
        if (c == '\0')
            c = ' ';
    }
    const std::filesystem::path record = folder / "updater-fake.txt";
    const std::filesystem::path partial = folder / ".updater-fake.txt.part";
    {
        std::ofstream out(partial);
        for (int i = 1; i < argc; ++i)
            out << "arg:" << argv[i] << '\n';
        out << "stdin:" << input << '\n';
        out << "cmdline:" << cmdline << '\n';
    }
    // Whole or not at all, for a reader that waits for the file.
    std::filesystem::rename(partial, record);
    return 0;
}
