#pragma once

#include <QStringList>

namespace nulajka {

// Gives each item of one menu level its access key: in item order, the first character of
// the caption whose upper-case form is a digit or an ASCII letter not yet taken on this
// level. Returns the captions marked for Qt ('&' before the key, literal '&' doubled);
// a caption with no free character gets no key.
QStringList withAccessKeys(const QStringList &captions);

} // namespace nulajka
