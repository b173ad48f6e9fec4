#pragma once
// Texts cross from Qt to the model as UTF-8.

#include <QString>
#include <string>

namespace porog {

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace porog
