/*
 * Builds the Qt start-up wizard. showWizard moves to "instances/", loads frameworks, charts and
 * translations, installs a Qt translator, and creates a velWizard with a welcome page and a
 * new-document page. The welcome page records the chosen action and language in globals. Choosing
 * create leads on to the new-document page, whose chart and presentation model set
 * velCurrentSystem and velLaunch. When the dialog finishes, ended carries 0, or the loop result if
 * it was accepted, and that becomes the exit code of the Qt event loop.
 */
#include "velWizard.h"

#include "velConvert.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velStartup.h"
#include "velTranslate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <wx/filename.h>
#include <wx/log.h>

namespace
{
// Keys are looked up in the wx translation tables, so Qt texts follow the same ".lang" files.
QString velTr(const char* key)
{
    return velWxStringToQString(velTranslate(key));
}

QLabel* velWrappedLabel(const char* key)
{
    auto* label = new QLabel(velTr(key));
    label->setWordWrap(true);
    return label;
}

// An out-of-range index, such as -1 from an empty combo box, gives an empty string.
wxString velAt(const wxArrayString& codes, int index)
{
    return index >= 0 && static_cast<size_t>(index) < codes.size() ? codes[index] : wxString();
}

// Calls fn on each available chart of each available framework, in catalogue order.
template <typename Fn> void velForEachAvailablePlan(Fn fn)
{
    for (const velReferentiel& referentiel : velReferentiels)
    {
        if (!referentiel.isAvailable())
            continue;
        for (const velPlanLegal& plan : referentiel.getPlans())
            if (plan.isAvailable())
                fn(plan);
    }
}
} // namespace

// The starting choice comes from the globals: create when velNewDocument is set, else open when
// off line, else connect.
velWelcomePage::velWelcomePage()
{
    setTitle(velTr("Welcome"));
    m_create = new QRadioButton(velTr("Create an accounting document"));
    m_open = new QRadioButton(velTr("Open an accounting document"));
    m_connect = new QRadioButton(velTr("Connect to use advanced features."));
    if (velNewDocument)
        m_create->setChecked(true);
    else if (velOffLine)
        m_open->setChecked(true);
    else
        m_connect->setChecked(true);
    // Toggled covers the keyboard as well as the mouse.
    for (QRadioButton* button : {m_create, m_open, m_connect})
        connect(button, &QRadioButton::toggled, this, &velWelcomePage::actionChanged);
    m_languages = new QComboBox;

    auto* layout = new QVBoxLayout;
    layout->addWidget(velWrappedLabel("Welcome in your accounting software. What are you going "
                                      "to do?"));
    layout->addWidget(m_create);
    layout->addWidget(m_open);
    layout->addWidget(m_connect);
    layout->addSpacing(10);
    layout->addWidget(velWrappedLabel("Change language."));
    layout->addWidget(m_languages);
    setLayout(layout);
    // Sets the final-page state for the starting choice, since setChecked ran before the
    // connections.
    actionChanged();
}

void velWelcomePage::actionChanged()
{
    // Also makes the wizard offer Next or Finish again after a change of choice.
    setFinalPage(m_open->isChecked());
}

// Only create has a following page; -1 lets open and connect finish here.
int velWelcomePage::nextId() const
{
    return m_create->isChecked() ? velWizard::newDocPageId : -1;
}

// Runs each time the page is entered. The codes are cleared first because getLanguagesList appends
// to them.
void velWelcomePage::initializePage()
{
    m_languageCodes.clear();
    const wxArrayString names = getLanguagesList(m_languageCodes);
    m_languages->clear();
    for (size_t i = 0; i < names.size(); ++i)
    {
        m_languages->addItem(velWxStringToQString(names[i]));
        // If no code matches, the combo box stays on its first entry, which became current when it
        // was added.
        if (m_languageCodes[i] == velCurrentLanguage)
            m_languages->setCurrentIndex(static_cast<int>(i));
    }
}

bool velWelcomePage::validatePage()
{
    const int language = m_languages->currentIndex();
    // -1 means the list is empty, and the language is then left unchanged.
    if (language >= 0)
        velCurrentLanguage = velAt(m_languageCodes, language);
    // The flags follow the last choice: back from the new-document page, open must not create.
    velNewDocument = m_create->isChecked();
    velOpenDocument = m_open->isChecked();
    velOffLine = !m_connect->isChecked();
    if (auto* owner = qobject_cast<velWizard*>(wizard()))
        owner->setLoopResult(m_create->isChecked() ? 0 : velWizardGoOn);
    return true;
}

velNewDocPage::velNewDocPage()
{
    setTitle(velTr("Choose a presentation system"));
    m_charts = new QComboBox;
    m_models = new QComboBox;
    auto* layout = new QVBoxLayout;
    layout->addWidget(velWrappedLabel("You are going to create a new accounting document. Please "
                                      "choose an accounting system."));
    layout->addWidget(m_charts);
    layout->addWidget(velWrappedLabel("Please choose a presentation system for financial "
                                      "statements."));
    layout->addWidget(m_models);
    setLayout(layout);
    // A new chart refills the list of presentation models.
    connect(m_charts, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &velNewDocPage::planChanged);
    connect(m_models, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &velNewDocPage::completeChanged);
}

int velNewDocPage::nextId() const
{
    return -1;
}

// Both lists need a current entry. A chart with no available model therefore keeps Finish
// disabled.
bool velNewDocPage::isComplete() const
{
    return m_charts->currentIndex() >= 0 && m_models->currentIndex() >= 0;
}

void velNewDocPage::initializePage()
{
    m_chartCodes.clear();
    m_modelCodes.clear();
    QStringList names;
    velForEachAvailablePlan([&](const velPlanLegal& plan) {
        names << velWxStringToQString(plan.getName());
        m_chartCodes.Add(plan.getCode());
    });
    m_charts->clear();
    m_models->clear();
    // The first chart becomes current, which fills the models.
    m_charts->addItems(names);
    // Emitted here as well, because an empty chart list changes no index and would not run
    // planChanged.
    Q_EMIT completeChanged();
}

// Gathers the available models of every available chart whose code matches the current one, in
// catalogue order.
void velNewDocPage::planChanged(int)
{
    const wxString chart = velAt(m_chartCodes, m_charts->currentIndex());
    m_modelCodes.clear();
    QStringList names;
    velForEachAvailablePlan([&](const velPlanLegal& plan) {
        if (plan.getCode() != chart)
            return;
        for (const velReportingModel& model : plan.getModels())
        {
            if (!model.isAvailable())
                continue;
            names << velWxStringToQString(model.getName());
            m_modelCodes.Add(model.getCode());
        }
    });
    m_models->clear();
    m_models->addItems(names);
    Q_EMIT completeChanged();
}

// An empty entry in either list gives an empty code in velSystem.
bool velNewDocPage::validatePage()
{
    velCurrentSystem = velSystem(velAt(m_chartCodes, m_charts->currentIndex()),
                                 velAt(m_modelCodes, m_models->currentIndex()));
    velLaunch = true;
    return true;
}

velWizard::velWizard()
{
    // Finishing, cancelling and closing all end here; cancelling never goes on to the wx side.
    connect(this, &QDialog::finished, this, [this](int outcome) {
        // Only an accepted dialog passes on the loop result; cancelling or closing gives 0.
        Q_EMIT ended(outcome == QDialog::Accepted ? m_loopResult : 0);
    });
}

velWizard* showWizard()
{
    const wxString folder = velAppDir + wxFileName::GetPathSeparator();
    const QPixmap logo(velWxStringToQString(folder + "small.bmp"));
    const QPixmap watermark(velWxStringToQString(folder + "wiz4.bmp"));
    QCoreApplication::processEvents();

    velChangeDir(folder + "instances/",
                 wxS("Erreur de dohérence interne n°3847, impossible de changer le repertoire "
                     "courrant."),
                 wxS("Erreur de dohérence interne n°3848, impossible de changer le repertoire "
                     "courrant."));
    // Frameworks and charts are loaded before the pages list them. updateTranslations ends by
    // returning to "instances/".
    initReferentiels();
    initPlans();
    updateTranslations();

    auto* translator = new QTranslator(QCoreApplication::instance());
    // Loaded or not, it is installed: a missing catalogue only leaves Qt's texts in English.
    translator->load(QStringLiteral("qt_") + velWxStringToQString(velCurrentLanguage.BeforeFirst('_')),
                     velWxStringToQString(folder + "locales"));
    QCoreApplication::installTranslator(translator);

    auto* wizard = new velWizard;
    wizard->setPixmap(QWizard::LogoPixmap, logo);
    wizard->setPixmap(QWizard::WatermarkPixmap, watermark);
    wizard->setPage(velWizard::welcomePageId, new velWelcomePage);
    wizard->setPage(velWizard::newDocPageId, new velNewDocPage);
    wizard->setWindowTitle(velWxStringToQString(velAppName));
    // Each outcome of the wizard ends the Qt event loop with the result it carries.
    QObject::connect(wizard, &velWizard::ended, QCoreApplication::instance(),
                     [](int result) { QCoreApplication::exit(result); });
    wizard->show();
    // next() validates the welcome page first. With create checked, the flags and a loop result of
    // 0 are therefore set as if Next had been pressed.
    if (velNewDocument)
        wizard->next();
    return wizard;
}
