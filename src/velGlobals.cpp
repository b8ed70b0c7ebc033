#include "velGlobals.h"

#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velXQGenerator.h"
#include "veljournal/velJrnData.h"

// Definition order is construction order: the start-up time values each read the clock once;
// velStartTime copies the period's first working date, which is made on first use.

const wxString velAppName = "Norsalis";
wxString velAppDir;
wxString velInstanceName;
wxString velTempPrefix;
wxString velDocumentPath;
wxString velCurrentLanguage; // the system language, set once the toolkits have started
const wxString velDefaultLanguage = "en_US";
wxString velSkin = "default_skin";
const wxString velNumberFormat = "%.15g";
const wxString velDateTimeFormat = "%Y-%m-%d %H:%M:%S:%l";
wxString velServerBaseUrl = "https://erp.norsalis.com";
const wxString velHelpManualPath = "/bundles/talvoerp/docs/manuel/prise_en_main.pdf";
const wxString velExecutableName = "vivovovorove";

wxXmlDocument velConfigDocument;
std::vector<velReferentiel> velReferentiels;
std::vector<velPlanLegal> velPlans;
velSystem velCurrentSystem{wxString(), wxString()}; // empty until a framework is chosen
velStringMap velTranslations;
velStringMap velAltTranslations;
velXQGenerator velQueryGenerator;

wxString velModuleName;
wxString velTheEnterpriseName;
wxString velTheEnterpriseAddress;
wxString velTheEnterpriseID;
const wxDateTime velStartTime = velUserLimitDate();
wxDateTime velClosingDate = wxDateTime::UNow();
wxDateTime velLastEntryDate = wxDateTime::UNow();
double velNumBic = 30;
double velDenBic = 100;
wxString velLastJournalName;
int velBalancingMode = 0;
bool velSelectingAll = false;
const wxString velAccountClass9 = "9";
const wxString velAccountClass10 = "10";
const wxString velAccountClass2 = "2";

bool velOffLine = true;
bool velNewDocument = false;
bool velOpenDocument = false;
bool velLaunch = false;
bool velHasParameters = false;
bool velCefStarted = false;
const bool velUseRealisation = true;
const bool velUsePrevision = false;
const bool velShowJournal = true;
const bool velShowGrandLivre = true;
const bool velShowBalance = true;
const bool velShowBalanceAge = true;
const bool velDebugMode = false;
// The id before the first of a ribbon: each window numbers its ribbon from the next one.
int velNextControlId = 20000;

int velScreenWidth = 0;
int velNavigationSash = 0;
int velJournalSash = 0;
int velNumberColumnWidth = 0;
int velAmountColumnWidth = 0;
int velLabelColumnWidth = 0;

velScreenSizes velComputeScreenSizes(int screenWidth)
{
    const auto share = [screenWidth](int perMille) { return screenWidth * perMille / 1000; };
    return {share(198), share(198), share(50), share(65), share(350)};
}

void velSetScreenWidth(int screenWidth)
{
    const velScreenSizes sizes = velComputeScreenSizes(screenWidth);
    velScreenWidth = screenWidth;
    velNavigationSash = sizes.navigationSash;
    velJournalSash = sizes.journalSash;
    velNumberColumnWidth = sizes.numberColumnWidth;
    velAmountColumnWidth = sizes.amountColumnWidth;
    velLabelColumnWidth = sizes.labelColumnWidth;
}

// The cut or copied entry.
velArticle velClipboardArticle(-1, wxString(), wxString(), wxString());
velArticle* velCurrentArticle = nullptr;
velMouvement* velCurrentMouvement = nullptr;
