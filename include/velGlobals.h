// Program-wide values: settings, paths, start-up flags and screen-based sizes.
// Read directly, on the main thread only; the period's values are velPeriodDates.h's own.
#pragma once

#include <wx/datetime.h>
#include <wx/hashmap.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

// Application, paths and languages.
extern const wxString velAppName;
extern wxString velAppDir;
extern wxString velInstanceName;
extern wxString velTempPrefix;
extern wxString velDocumentPath;
extern wxString velCurrentLanguage;
extern const wxString velDefaultLanguage;
extern wxString velSkin;
extern const wxString velNumberFormat;
extern const wxString velDateTimeFormat;
extern wxString velServerBaseUrl; // the settings store may change it (key "ServerBaseUrl")
extern const wxString velHelpManualPath;
extern const wxString velExecutableName;

// Shared objects.
WX_DECLARE_STRING_HASH_MAP(wxString, velStringMap);
extern wxXmlDocument velConfigDocument;
extern velStringMap velTranslations;
extern velStringMap velAltTranslations;

// Document and working values.
extern wxString velModuleName;
extern wxString velTheEnterpriseName;
extern wxString velTheEnterpriseAddress;
extern wxString velTheEnterpriseID;
extern const wxDateTime velStartTime;
extern wxDateTime velClosingDate;
extern wxDateTime velLastEntryDate;
extern double velNumBic;
extern double velDenBic;
extern wxString velLastJournalName;
extern int velBalancingMode;
extern bool velSelectingAll;
extern const wxString velAccountClass9;
extern const wxString velAccountClass10;
extern const wxString velAccountClass2;

// Start-up flags and switches.
extern bool velOffLine;
extern bool velNewDocument;
extern bool velOpenDocument;
extern bool velLaunch;
extern bool velHasParameters;
extern bool velCefStarted;
extern const bool velUseRealisation;
extern const bool velUsePrevision;
extern const bool velShowJournal;
extern const bool velShowGrandLivre;
extern const bool velShowBalance;
extern const bool velShowBalanceAge;
extern const bool velDebugMode;
extern int velNextControlId;

// Sizes derived from the primary screen's width, set once the toolkits have started.
extern int velScreenWidth;
extern int velNavigationSash;
extern int velJournalSash;
extern int velNumberColumnWidth;
extern int velAmountColumnWidth;
extern int velLabelColumnWidth;

struct velScreenSizes
{
    int navigationSash;
    int journalSash;
    int numberColumnWidth;
    int amountColumnWidth;
    int labelColumnWidth;
};

/// The sizes for a screen of the given width in pixels (each product divided by 1000, truncated).
velScreenSizes velComputeScreenSizes(int screenWidth);

/// Sets velScreenWidth and the sizes derived from it.
void velSetScreenWidth(int screenWidth);

// Journal entries shared by the journal pages; velSetCurrentEntry and velSetCurrentLine set them.
class velArticle;
class velMouvement;
extern velArticle velClipboardArticle;
extern velArticle* velCurrentArticle;
extern velMouvement* velCurrentMouvement;
