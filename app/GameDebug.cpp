/*
 * Builds one debug entry, the source place first and the message last, and sends it to the log in
 * a single call.
 */
#include "app/GameDebug.h"

namespace BaseSystem
{

void GameDebugLogger::DetailsLog(std::string_view message, std::string_view filePath,
                                 std::string_view methodName, int line)
{
    std::string text(filePath);
    text += "\nMethod:";
    text += methodName;
    text += "|Line:" + std::to_string(line) + "|Message:";
    text += message;
    Platform::Log::Info(text);
}

} // namespace BaseSystem
