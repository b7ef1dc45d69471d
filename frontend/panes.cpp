/*
 * Maps between modes, panes, folder fields, settings texts and the folder dialog's target numbers.
 * The functions keep no state, and an unmatched value falls to a fixed result, except a target
 * number, which can give nothing.
 */
#include "frontend/panes.hpp"

namespace oddsconv {

Pane paneOfMode(ConvertMode mode) {
    switch (mode) {
    case ConvertMode::Spat4:
        return Pane::Spat4;
    case ConvertMode::Dnet:
        return Pane::Dnet;
    case ConvertMode::Notes:
        break;
    }
    // Reached by Notes and also by a value that no case names.
    return Pane::Notes;
}

ConvertMode modeOfPane(Pane pane) {
    switch (pane) {
    case Pane::Spat4:
        return ConvertMode::Spat4;
    case Pane::Dnet:
        return ConvertMode::Dnet;
    case Pane::Notes:
        break;
    }
    return ConvertMode::Notes;
}

Pane paneOfField(FolderField field) {
    return field == FolderField::SpatSource || field == FolderField::SpatDest ? Pane::Spat4
                                                                              : Pane::Dnet;
}

bool isSourceField(FolderField field) {
    return field == FolderField::SpatSource || field == FolderField::DnetSource;
}

FolderField sourceFieldOf(Pane pane) {
    // Any pane but Dnet, Notes included, gives the SPAT4 field.
    return pane == Pane::Dnet ? FolderField::DnetSource : FolderField::SpatSource;
}

FolderField destFieldOf(Pane pane) {
    return pane == Pane::Dnet ? FolderField::DnetDest : FolderField::SpatDest;
}

const Text& fieldText(const FolderTexts& texts, FolderField field) {
    switch (field) {
    case FolderField::SpatSource:
        return texts.spatPath;
    case FolderField::SpatDest:
        return texts.spatConv;
    case FolderField::DnetSource:
        return texts.dnetPath;
    case FolderField::DnetDest:
        break;
    }
    return texts.dnetConv;
}

Text& fieldText(FolderTexts& texts, FolderField field) {
    // The static_cast picks the const overload; without it this function would call itself for
    // ever. Casting const away is allowed because the caller's texts are not const.
    return const_cast<Text&>(fieldText(static_cast<const FolderTexts&>(texts), field));
}

std::int16_t pickerTargetOfButton(int buttonIndex) {
    return static_cast<std::int16_t>(buttonIndex + 1);
}

std::optional<FolderField> fieldOfPickerTarget(std::int16_t target) {
    // Checked before the cast to size_t, where target 0 would wrap to a huge index; target 3 reads
    // element 2, DnetSource.
    if (target < 1 || target > 4)
        return std::nullopt;
    return kFolderFields[static_cast<std::size_t>(target - 1)];
}

} // namespace oddsconv
