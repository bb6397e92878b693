// SPDX-License-Identifier: GPL-2.0-or-later
// Build check of a carried runtime image: fails, and removes the image, when it holds the
// snapshot marker or any of the given build paths. Usage: carried_image_check IMAGE MARKER [PATH...]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IMAGE MARKER [FORBIDDEN...]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 2;
    }
    const std::vector<char> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    for (int i = 2; i < argc; ++i) {
        const std::string needle = argv[i];
        if (std::search(image.begin(), image.end(), needle.begin(), needle.end()) != image.end()) {
            std::fprintf(stderr, "%s contains \"%s\"; it cannot be carried into users' files\n", argv[1],
                         argv[i]);
            std::remove(argv[1]);
            return 1;
        }
    }
    return 0;
}
