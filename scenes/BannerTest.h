#pragma once
#include "platform/core/objects/Component.h"

namespace Pellora
{

/// Marks a banner of the banner sample; it has no behaviour of its own.
class BannerTest : public Platform::Component
{
};

} // namespace Pellora
