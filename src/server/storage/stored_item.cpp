/*
 * Maps each DirectoryType to its lowercase name and back by trying the three values in turn; any
 * other name gives nullopt.
 */
#include "storage/stored_item.h"

std::string_view directoryTypeName(DirectoryType type)
{
    switch (type) {
    case DirectoryType::Public:
        return "public";
    case DirectoryType::Unapproved:
        return "unapproved";
    case DirectoryType::Private:
        return "private";
    }
    // Reached only for a value outside the enumerators, which then reads as private.
    return "private";
}

std::optional<DirectoryType> directoryTypeFromName(std::string_view name)
{
    for (const DirectoryType type : {DirectoryType::Public, DirectoryType::Unapproved, DirectoryType::Private}) {
        if (directoryTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}
