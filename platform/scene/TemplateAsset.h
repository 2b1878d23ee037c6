#pragma once
// Platform-internal: the parsed form of a template file.
#include <nlohmann/json.hpp>

#include <string>

namespace Platform
{

/// A template file, parsed once and kept in the asset cache.
class TemplateAsset
{
public:
    TemplateAsset(std::string path, nlohmann::json root) : m_path(std::move(path)), m_root(std::move(root)) {}
    const std::string& Path() const { return m_path; }
    const nlohmann::json& Root() const { return m_root; }

private:
    std::string m_path;
    nlohmann::json m_root;
};

} // namespace Platform
