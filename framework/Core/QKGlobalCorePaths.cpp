/*
 * Recognises the two picture address schemes by their exact prefix and builds absolute paths by
 * joining a root folder with a relative path. The root is fetched on each call, so a changed
 * bundle or documents root takes effect at once.
 */
#include "framework/Core/QKGlobalCorePaths.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

namespace {

// Joins like appending a path component: one "/" between, none at the end.
std::string appendingPathComponent(std::string base, std::string_view component)
{
    // Leading slashes go, so "/tip.png" still lands under the base.
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (component.empty()) return base;
    if (!base.empty() && base.back() != '/') base += '/';
    base.append(component);
    // The size check keeps a lone "/" intact: "/" joined with "a/" gives "/a".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

bool QKIsBundleURL(std::string_view url)
{
    return platform::hasPrefix(url, "bundle://");
}

bool QKIsDocumentsURL(std::string_view url)
{
    return platform::hasPrefix(url, "documents://");
}

platform::Bundle& QKGetDefaultBundle()
{
    return platform::Bundle::main();
}

std::string QKPathForBundleResource(std::string_view relativePath)
{
    return appendingPathComponent(QKGetDefaultBundle().resourcePath(), relativePath);
}

std::string QKPathForDocumentsResource(std::string_view relativePath)
{
    return appendingPathComponent(platform::Sandbox::documentsPath(), relativePath);
}
