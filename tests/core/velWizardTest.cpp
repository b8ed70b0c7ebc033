/*
 * Drives the Qt start-up wizard from a temporary program folder holding language files and a
 * catalogue of frameworks, charts and models marked available or not. Each test sets the start-up
 * globals through scoped values, shows the wizard as start-up does, then works its radios, combos
 * and buttons, checking pages, offered buttons, the globals and the result left behind. show
 * reroutes the ended signal to the member ended rather than the application, so no Qt loop is
 * ended. TearDown removes the Qt translators each showing installs. A last test checks the message
 * shown when changeWorkingDirectory fails.
 */
#include "velGlobals.h"
#include "velProgramFolder.h"
#include "velQApplication.h"
#include "velReferentiel.h"
#include "velStartup.h"
#include "velTestLog.h"
#include "velWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>
#include <optional>

namespace
{
// Item texts in index order; empty for an empty combo.
QStringList velItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A program folder with languages and a catalogue holding unavailable entries; the wizard is
// shown as at start-up, its end recorded instead of ending a Qt loop.
class velWizardTest : public velProgramFolder
{
public:
    // Start-up globals at known values; the cases test also resets them between its runs.
    velValueScope<bool> newDocument{velNewDocument, false};
    velValueScope<bool> openDocument{velOpenDocument, false};
    velValueScope<bool> offLine{velOffLine, true};
    velValueScope<bool> launch{velLaunch, false};
    velTestLog log;
    std::unique_ptr<velWizard> wizard;
    // Separates "not ended" from result 0, which several ways out return.
    std::optional<int> ended;

    void SetUp() override
    {
        velProgramFolder::SetUp();
        // Language names for fr_FR and en_US, and a French welcome text that the welcome page
        // title shows.
        dir.write("langs/fr_FR/languages.lang", "lang_fr_FR=Français\nlang_en_US=English\n");
        dir.write("langs/fr_FR/norsalis.lang", "Welcome=Bienvenue\n");
        dir.write("langs/en_US/languages.lang", "lang_fr_FR=French\nlang_en_US=English\n");
        // Unavailable entries: framework OLD, chart CT, model SA; chart EMPTY holds only an
        // unavailable model. Chart code CG appears in two frameworks, so its models are listed
        // from both.
        writeCatalogue(R"xml(<referentiels>
          <referentiel code="OHADA" name="Ohada" avalaible="true">
            <plan code="CG" name="General" avalaible="true">
              <model code="SN" name="Normal" src="SN/" avalaible="true"/>
              <model code="SA" name="Light" src="SA/" avalaible="false"/>
              <model code="SMT" name="Minimal" src="SMT/" avalaible="true"/>
            </plan>
            <plan code="CT" name="Cash" avalaible="false">
              <model code="CX" name="Cash model" src="CX/" avalaible="true"/>
            </plan>
            <plan code="EMPTY" name="No model" avalaible="true">
              <model code="OFF" name="Off" src="OFF/" avalaible="false"/>
            </plan>
          </referentiel>
          <referentiel code="OLD" name="Old" avalaible="false">
            <plan code="PCG" name="Old chart" avalaible="true"/>
          </referentiel>
          <referentiel code="UEMOA" name="Uemoa" avalaible="true">
            <plan code="CG" name="General (Uemoa)" avalaible="true">
              <model code="BANK" name="Banks" src="BANK/" avalaible="true"/>
            </plan>
          </referentiel>
        </referentiels>)xml");
        writeInstance("SN/default/fr_FR/template.xml", "<velmora/>");
    }

    void show()
    {
        // The unique_ptr owns the wizard; reset also deletes the one from an earlier showing.
        wizard.reset(showWizard());
        // The test records the end instead of ending a Qt event loop.
        QObject::disconnect(wizard.get(), &velWizard::ended, qApp, nullptr);
        QObject::connect(wizard.get(), &velWizard::ended, [this](int result) { ended = result; });
    }

    void TearDown() override
    {
        // The wizard goes before the translators it may use.
        wizard.reset();
        // Each showing installs a Qt catalogue in the application: remove them.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>(QString(),
                                                                       Qt::FindDirectChildrenOnly))
        {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        velProgramFolder::TearDown();
    }

    velWelcomePage* welcome() const
    {
        // The cast relies on the page at that id being a velWelcomePage.
        return static_cast<velWelcomePage*>(wizard->page(velWizard::welcomePageId));
    }
    velNewDocPage* newDoc() const
    {
        return static_cast<velNewDocPage*>(wizard->page(velWizard::newDocPageId));
    }
    QAbstractButton* button(QWizard::WizardButton which) const { return wizard->button(which); }
    bool offered(QWizard::WizardButton which) const
    {
        // Both checks matter: Finish can be visible yet disabled, as with a chart lacking models.
        return button(which)->isVisible() && button(which)->isEnabled();
    }
};

TEST_F(velWizardTest, NewOpensOnTheNewDocumentPageWithTheAvailableEntries)
{
    // With velNewDocument set, the wizard opens on the new-document page with the create radio
    // checked.
    velNewDocument = true;
    show();
    EXPECT_EQ(wizard->currentId(), velWizard::newDocPageId);
    EXPECT_TRUE(welcome()->createButton()->isChecked());
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Norsalis"));
    // Unavailable frameworks and charts give no chart; the same code in two frameworks both.
    EXPECT_EQ(velItems(newDoc()->chartCombo()),
              (QStringList{"General", "No model", "General (Uemoa)"}));
    // Chart 0 is CG, so the models of both CG charts appear: Normal, Minimal and Banks; SA is left
    // out as unavailable.
    EXPECT_EQ(newDoc()->chartCombo()->currentIndex(), 0);
    EXPECT_EQ(velItems(newDoc()->modelCombo()), (QStringList{"Normal", "Minimal", "Banks"}));
    EXPECT_TRUE(offered(QWizard::FinishButton));

    // A chart without an available model leaves nothing to confirm.
    newDoc()->chartCombo()->setCurrentIndex(1);
    EXPECT_TRUE(velItems(newDoc()->modelCombo()).isEmpty());
    EXPECT_FALSE(button(QWizard::FinishButton)->isEnabled());
    newDoc()->chartCombo()->setCurrentIndex(2);
    EXPECT_EQ(velItems(newDoc()->modelCombo()), (QStringList{"Normal", "Minimal", "Banks"}));
    EXPECT_TRUE(button(QWizard::FinishButton)->isEnabled());

    // Back returns to the welcome page.
    wizard->back();
    EXPECT_EQ(wizard->currentId(), velWizard::welcomePageId);
    EXPECT_FALSE(ended.has_value());
}

TEST_F(velWizardTest, QtsOwnButtonsSpeakTheInterfaceLanguage)
{
    // The Qt catalogues of the built program folder.
    wxArrayString catalogues;
    // Copies the built Qt French catalogues into the test folder so that showing loads them; the
    // assertion stops the test if none were built.
    wxDir::GetAllFiles(VEL_PROGRAM_DIR "/locales", &catalogues, "qt*_fr.qm", wxDIR_FILES);
    ASSERT_FALSE(catalogues.empty());
    wxMkdir(dir.path() + "/locales");
    for (const wxString& file : catalogues)
        ASSERT_TRUE(wxCopyFile(file, dir.path() + "/locales/" + wxFileName(file).GetFullName()));
    show();
    EXPECT_EQ(button(QWizard::BackButton)->text(), QString::fromUtf8("< &Précédent"));
    EXPECT_EQ(button(QWizard::NextButton)->text(), QString("&Suivant >"));
    EXPECT_EQ(button(QWizard::FinishButton)->text(), QString("&Terminer"));
    EXPECT_EQ(button(QWizard::CancelButton)->text(), QString("Annuler"));
}

TEST_F(velWizardTest, FinishIsDisabledWithoutAnyChart)
{
    // An empty catalogue gives no chart, so the page never becomes complete.
    writeCatalogue("<referentiels/>");
    velNewDocument = true;
    show();
    EXPECT_EQ(newDoc()->chartCombo()->count(), 0);
    EXPECT_FALSE(button(QWizard::FinishButton)->isEnabled());
    EXPECT_FALSE(newDoc()->isComplete());
}

TEST_F(velWizardTest, LanguagesComeFromTheCurrentLanguagesList)
{
    show();
    EXPECT_EQ(wizard->currentId(), velWizard::welcomePageId);
    EXPECT_EQ(welcome()->title(), QStringLiteral("Bienvenue"));
    QComboBox* languages = welcome()->languageCombo();
    // Names come from fr_FR's languages list in file order, French first as the current language.
    EXPECT_EQ(velItems(languages), (QStringList{QString::fromUtf8("Français"), "English"}));
    EXPECT_EQ(languages->currentIndex(), 0);
    languages->setCurrentIndex(1);
    welcome()->openButton()->setChecked(true);
    button(QWizard::FinishButton)->click();
    // Choosing index 1 and finishing with open sets velCurrentLanguage to en_US.
    EXPECT_EQ(velCurrentLanguage, "en_US");
}

// What each way through the wizard leaves for the wx side.
TEST_F(velWizardTest, FlagsAndResultFollowTheLastChoice)
{
    struct Case
    {
        const char* label;
        std::function<void(velWizardTest&)> steps;
        int result;
        bool newDocument, openDocument, offLine, launch;
    };
    // Takes a member-function pointer to the radio getter, so each case names the radio it checks.
    const auto choose = [](velWizardTest& t, QRadioButton* (velWelcomePage::*which)() const) {
        (t.welcome()->*which)()->setChecked(true);
    };
    // For example, the create case keeps chart 0 (CG) and picks model 1, Minimal, code SMT: result
    // 0, yet launch is set, so the program still starts.
    const Case cases[] = {
        {"open at once",
         [](velWizardTest& t) {
             EXPECT_TRUE(t.offered(QWizard::FinishButton));
             EXPECT_FALSE(t.offered(QWizard::NextButton));
             t.button(QWizard::FinishButton)->click();
         },
         velWizardGoOn, false, true, true, false},
        {"connect",
         [&](velWizardTest& t) {
             choose(t, &velWelcomePage::connectButton);
             EXPECT_TRUE(t.offered(QWizard::FinishButton));
             t.button(QWizard::FinishButton)->click();
         },
         velWizardGoOn, false, false, false, false},
        {"create, then chart and model confirmed",
         [&](velWizardTest& t) {
             choose(t, &velWelcomePage::createButton);
             EXPECT_TRUE(t.offered(QWizard::NextButton));
             t.button(QWizard::NextButton)->click();
             t.newDoc()->modelCombo()->setCurrentIndex(1);
             t.button(QWizard::FinishButton)->click();
         },
         0, true, false, true, true},
        {"create, back, then open",
         [&](velWizardTest& t) {
             choose(t, &velWelcomePage::createButton);
             t.button(QWizard::NextButton)->click();
             t.button(QWizard::BackButton)->click();
             choose(t, &velWelcomePage::openButton);
             t.button(QWizard::FinishButton)->click();
         },
         velWizardGoOn, false, true, true, false},
        {"create, back, then connect",
         [&](velWizardTest& t) {
             choose(t, &velWelcomePage::createButton);
             t.button(QWizard::NextButton)->click();
             t.button(QWizard::BackButton)->click();
             choose(t, &velWelcomePage::connectButton);
             t.button(QWizard::FinishButton)->click();
         },
         velWizardGoOn, false, false, false, false},
        {"cancel on the new-document page",
         [&](velWizardTest& t) {
             choose(t, &velWelcomePage::createButton);
             t.button(QWizard::NextButton)->click();
             t.button(QWizard::CancelButton)->click();
         },
         0, true, false, true, false},
        {"window closed", [](velWizardTest& t) { t.wizard->close(); }, 0, false, false, true,
         false},
    };
    // Each run starts from the same globals, since earlier steps changed them.
    for (const Case& c : cases)
    {
        velNewDocument = false;
        velOpenDocument = false;
        velOffLine = true;
        velLaunch = false;
        // Cleared so that the chosen plan and model can only come from this run.
        velCurrentSystem = velSystem(wxString(), wxString());
        ended.reset();
        show();
        c.steps(*this);
        ASSERT_TRUE(ended.has_value()) << c.label;
        EXPECT_EQ(*ended, c.result) << c.label;
        EXPECT_EQ(velNewDocument, c.newDocument) << c.label;
        EXPECT_EQ(velOpenDocument, c.openDocument) << c.label;
        EXPECT_EQ(velOffLine, c.offLine) << c.label;
        EXPECT_EQ(velLaunch, c.launch) << c.label;
        // Start-up goes on when the result is velWizardGoOn or launch is set; cancel and close
        // give 0 without launch, so the program does not start.
        EXPECT_EQ(velStartsAfterWizard(*ended), c.result == velWizardGoOn || c.launch) << c.label;
        EXPECT_FALSE(wizard->isVisible()) << c.label;
        if (c.launch)
        {
            EXPECT_EQ(velCurrentSystem.getPlanCode(), "CG");
            EXPECT_EQ(velCurrentSystem.getModelCode(), "SMT");
        }
    }
}

TEST_F(velWizardTest, ChangingTheRadioByKeyboardUpdatesTheButtons)
{
    show();
    EXPECT_TRUE(offered(QWizard::FinishButton));
    // setChecked does not press the button: only the toggle tells the page.
    welcome()->createButton()->setChecked(true);
    EXPECT_TRUE(offered(QWizard::NextButton));
    EXPECT_FALSE(button(QWizard::FinishButton)->isVisible());
}

TEST(velChangeWorkingDirectory, SaysWhichFolderCouldNotBeEntered)
{
    velCwdScope cwd;
    QString shown;
    // Fires once the modal box's loop runs; accepting the box lets changeWorkingDirectory return.
    QTimer::singleShot(0, [&shown]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            shown = box->text();
            box->accept();
        }
    });
    changeWorkingDirectory(QStringLiteral("/no/such/folder"));
    // The message prefixes the path with ".".
    const char* expected = "Impossible de changer le repertoire courrant pour ./no/such/folder";
    EXPECT_EQ(shown, QString::fromUtf8(expected));
}
} // namespace
