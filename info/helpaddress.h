#pragma once

namespace nulajka {

// The help's home page. The pages are the program's own, built into the engine plugin and
// served under this address's scheme and host (see info/helppages/), so the help works with no
// network. Everything else about the address (the scheme the plugin registers, the host it
// answers) is read from this one string.
inline constexpr char16_t HelpAddress[] = u"nulajka://napoveda/index.html";

} // namespace nulajka
