#pragma once

// Where the embedded pictures are found; link nulajka_resources to have them.
namespace nulajka::resources {
inline constexpr auto ProgramIcon = ":/nulajka2.ico";
inline constexpr auto AboutPicture = ":/about.jpg";
} // namespace nulajka::resources
