#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace nulajka {

// A face the windows ask for, and the faces that stand in for it, best first.
struct FontSubstitute
{
    QString family;
    QStringList substitutes;
};

// A face to load from a file that fontconfig does not see.
struct FontFile
{
    QString family;
    QString path;
};

// The faces the windows ask for, named once, by what their text is. The program says which
// faces stand in for each on this system (installFontSubstitutes).
namespace face {
// Every window's text.
inline constexpr char Window[] = "MS Sans Serif";
// The game window's figures and large captions.
inline constexpr char Figures[] = "Arial";
// A line of window text that must fit a width laid out for the window's face.
inline constexpr char NarrowWindow[] = "FreeSans";
} // namespace face

// Loads each file whose face the system does not know yet, then makes each face the system
// lacks a second name of the first of its substitutes that it has. Qt forgets such names when
// it rebuilds its list of faces, which adding or removing an application font does: call this
// after the program's last such change.
void installFontSubstitutes(const QList<FontSubstitute> &substitutes, const QList<FontFile> &files);

// A regular font of the given face with the given character (em) height in pixels.
QFont pixelFont(const QString &family, int pixels);

// `font` with its letters set closer, by as little as it takes for `text` to be at most `width`
// pixels wide; unchanged where the text fits. For a line laid out to a width in the face the
// window was drawn with, where the face standing in for it runs wider at that size.
QFont fittedToWidth(QFont font, const QString &text, int width);

// The face and size every window and control takes unless it has a font of its own.
inline QFont windowFont()
{
    return pixelFont(QString::fromLatin1(face::Window), 11);
}

} // namespace nulajka
