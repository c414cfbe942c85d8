#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nulajka::testing {

// A test's own command-line options, taken out before QtTest reads the rest: each option named
// in `withValue` takes the next argument as its value, each named in `flags` stands alone.
class TestOptions
{
public:
    TestOptions(int argc, char **argv, std::initializer_list<std::string_view> withValue,
        std::initializer_list<std::string_view> flags = {})
    {
        for (int i = 0; i < argc; ++i) {
            const std::string_view arg = argv[i];
            const auto named = [arg](std::initializer_list<std::string_view> names) {
                for (const std::string_view name : names)
                    if (name == arg)
                        return true;
                return false;
            };
            if (i > 0 && named(withValue) && i + 1 < argc)
                values_[std::string(arg)] = argv[++i];
            else if (i > 0 && named(flags))
                values_[std::string(arg)] = {};
            else
                rest_.push_back(argv[i]);
        }
    }

    std::optional<std::string> value(std::string_view name) const
    {
        const auto found = values_.find(std::string(name));
        return found == values_.end() ? std::nullopt : std::optional(found->second);
    }
    bool has(std::string_view name) const { return value(name).has_value(); }

    // What is left for QtTest, the program's name first.
    int argc() const { return static_cast<int>(rest_.size()); }
    char **argv() { return rest_.data(); }

private:
    std::map<std::string, std::string> values_;
    std::vector<char *> rest_;
};

} // namespace nulajka::testing
