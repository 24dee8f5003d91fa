/*
 * Joins the program, the chapter and the title with spaced dashes, as in Veltrano - Kinematics -
 * Rotations.
 */
#include "screen/ScreenRegistry.h"

QString WindowTitle(const ScreenEntry& entry)
{
    return QStringLiteral("Veltrano - ") + entry.chapter + QStringLiteral(" - ") + entry.title;
}
