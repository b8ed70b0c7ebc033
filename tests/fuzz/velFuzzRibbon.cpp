// A server's answer taken as the web ERP shell's ribbon description, then read into the shell's
// ribbon, in both modes, with the scripts of its commands.
#include "velFuzz.h"

#include "TalvoMainModel.h"
#include "velClientConfig.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velFuzzStart();
    wxXmlDocument config;
    config.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "configuration"));
    if (!velParseClientConfig(std::string(reinterpret_cast<const char*>(data), size), config))
        return 0;
    for (const bool debugMode : {false, true})
    {
        int counter = 20000;
        TalvoRibbonModel model;
        if (!TalvoReadRibbon(config, counter, debugMode, model))
            velFuzzFault("a description taken holds no ribbon");
        for (const auto& [id, command] : model.commandNames)
        {
            TalvoPageScript(command);
            TalvoDialogScript(command);
        }
    }
    return 0;
}
