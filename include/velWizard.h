// The start-up wizard: the welcome page (create, open or connect, and the language), then the
// new-document page (legal chart and presentation model). The pages record the choices in the
// program-wide start-up values that the wx side reads.
#pragma once

#include <QWizard>
#include <QWizardPage>
#include <wx/arrstr.h>

class QComboBox;
class QRadioButton;

class velWelcomePage : public QWizardPage
{
    Q_OBJECT

public:
    velWelcomePage();

    void initializePage() override;
    /// Records the choice: the flags follow the last one made. Always accepts.
    bool validatePage() override;
    int nextId() const override;

    QRadioButton* createButton() const { return m_create; }
    QRadioButton* openButton() const { return m_open; }
    QRadioButton* connectButton() const { return m_connect; }
    QComboBox* languageCombo() const { return m_languages; }

public Q_SLOTS:
    void actionChanged();

private:
    QRadioButton* m_create;
    QRadioButton* m_open;
    QRadioButton* m_connect;
    wxArrayString m_languageCodes;
    QComboBox* m_languages;
};

class velNewDocPage : public QWizardPage
{
    Q_OBJECT

public:
    velNewDocPage();

    void initializePage() override;
    /// Records the chosen framework and asks the wx side to start. Always accepts.
    bool validatePage() override;
    int nextId() const override;
    /// Complete only with a chart and a model chosen.
    bool isComplete() const override;

    QComboBox* chartCombo() const { return m_charts; }
    QComboBox* modelCombo() const { return m_models; }

public Q_SLOTS:
    void planChanged(int index);

private:
    wxArrayString m_chartCodes;
    wxArrayString m_modelCodes;
    QComboBox* m_charts;
    QComboBox* m_models;
};

/// The wizard; ended() gives the result its Qt event loop must end with.
class velWizard : public QWizard
{
    Q_OBJECT

public:
    /// Page ids.
    enum
    {
        welcomePageId = 0,
        newDocPageId = 1
    };

    velWizard();

    /// Sets the result that finishing the wizard gives (velWizardGoOn for open and connect).
    void setLoopResult(int result) { m_loopResult = result; }

Q_SIGNALS:
    /// The wizard has been finished, cancelled or closed: 10 (velWizardGoOn) after open or
    /// connect, 0 otherwise (velLaunch tells a finished new-document page from a cancel).
    void ended(int result);

private:
    int m_loopResult = 0;
};

/// Builds and shows the wizard, its loop's end wired to ended(); on the new-document page at
/// once when velNewDocument is set. The caller owns the answer.
velWizard* showWizard();
