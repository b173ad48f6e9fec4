/*
 * Builds the status texts for refused input. refusalMessage picks the wording by the input and
 * looks at the refusal's kind only for start cells and steps; otherDecimalMarkMessage handles text
 * written with the other decimal mark. Typed text goes through quoted before it enters a message.
 */
#include "refusal_messages.h"

namespace porog {

namespace {

// Long answers are quoted by their start only, so the message stays on one line.
QString quoted(const QString& text) {
    constexpr int kMaxQuoted = 24;
    QString simple = text.simplified();
    // Cut after simplified(), so runs of spaces and line breaks don't use up the limit; 30 Latin
    // letters become the first 24 and the ellipsis.
    if (simple.size() > kMaxQuoted) simple = simple.left(kMaxQuoted) + QStringLiteral("…");
    return QStringLiteral("«%1»").arg(simple);
}

QString startCellMessage(const Refusal& refusal, const QString& text) {
    switch (refusal.kind) {
        case RefusalKind::NotANumber:
            return QStringLiteral("Ячейка не добавлена в очередь: %1 не читается как номер ячейки.")
                .arg(quoted(text));
        // A number beyond 16 bits and one without a cell box both mean that no such cell exists,
        // so they share a text.
        case RefusalKind::OutsideInt16:
        case RefusalKind::NoSuchCellBox:
            return QStringLiteral(
                       "Ячейка не добавлена в очередь: ячейки с номером %1 нет, допустимы номера "
                       "от "
                       "0 до 123.")
                .arg(quoted(text));
        case RefusalKind::WaitListFull:
            return QStringLiteral(
                "Ячейка не добавлена в очередь: в ней нет свободного места; «Запустить» очищает "
                "её.");
        default:
            return {};
    }
}

}  // namespace

QString refusalMessage(RefusedInput input, const Refusal& refusal, const QString& text, int slot) {
    switch (input) {
        case RefusedInput::StartCell:
            return startCellMessage(refusal, text);
        case RefusedInput::Threshold:
            return QStringLiteral(
                       "Порог не изменён: %1 не помещается в диапазон от -32768 до 32767.")
                .arg(quoted(text));
        case RefusedInput::Activation:
            return QStringLiteral(
                       "Активация не изменена: %1 не помещается в диапазон от -32768 до 32767.")
                .arg(quoted(text));
        // The slot goes in first and the typed text last: a later arg() call would also replace a
        // marker such as "%2" inside text already inserted.
        case RefusedInput::Weight:
            return QStringLiteral(
                       "Вес связи %1 не изменён: %2 не помещается в диапазон от -2147483648 до "
                       "2147483647.")
                .arg(slot)
                .arg(quoted(text));
        case RefusedInput::Step:
            // Only the signal overflow is told apart; any other kind is worded as an activation
            // out of range. Both show refusal.value as the cell's number.
            if (refusal.kind == RefusalKind::SignalOverflow)
                return QStringLiteral(
                           "Шаг не выполнен: сигнал для ячейки %1 не помещается в 32 бита; сеть "
                           "не изменилась.")
                    .arg(refusal.value);
            return QStringLiteral(
                       "Шаг не выполнен: активация ячейки %1 вышла бы за пределы от -32768 до "
                       "32767; сеть не изменилась.")
                .arg(refusal.value);
    }
    return {};
}

QString otherDecimalMarkMessage(RefusedInput input, const QString& text, const std::string& mark) {
    // Inputs other than the threshold and the activation get the start cell's wording.
    const QString what = input == RefusedInput::Threshold ? QStringLiteral("Порог не изменён")
                         : input == RefusedInput::Activation
                             ? QStringLiteral("Активация не изменена")
                             : QStringLiteral("Ячейка не добавлена в очередь");
    // One arg() call with all three strings replaces the markers in a single pass, so a "%3" typed
    // by the user stays as typed.
    return QStringLiteral("%1: %2 не число; в этой системе дробную часть отделяет %3.")
        .arg(what, quoted(text), mark == "," ? QStringLiteral("запятая") : QStringLiteral("точка"));
}

}  // namespace porog
