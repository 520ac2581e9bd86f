/*
 * Asks whether new students whose class is unknown should be imported, using a form that has two
 * radio buttons and no handler of its own. The constructor fills in the translated texts, and
 * `Importer` reads the answer back from the second button. The installer puts the question on one
 * service, then gives the GEP reader's service the function `DemanderImportNouveauxEleves` as its
 * way to ask.
 */
#include "exchange/bases/windows/EcnMessageTransfert.h"

#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/LecteursGEP.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

const TLigneFiche::TPaires TexteLong = {{"WordWrap", "True"}};

// The button carries `ModalResult` itself, which closes a modal form without a click handler.
// "RBChoix1" starts checked, so a user who closes at once has chosen not to import. The labels are
// 34 high and wrap, which leaves room for longer translations.
const TDescriptionFiche DescriptionMessageTransfert = {
    {"FicheMessageTransfert", "TForm", "", Bornes(0, 0, 460, 250), {}},
    {"PanelBoutons", "TLumPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"", "Fermer"}, {}, clNone, 0, {{"ModalResult", "mrOk"}}},
    {"L1", "TLabel", "", Bornes(12, 10, 436, 34), {}, {}, clNone, 0, TexteLong},
    {"L2", "TLabel", "", Bornes(12, 46, 436, 34), {}, {}, clNone, 0, TexteLong},
    {"L3", "TLabel", "", Bornes(12, 86, 436, 34), {}, {}, clNone, 0, TexteLong},
    {"RBChoix1", "TRadioButton", "", Bornes(24, 130, 420, 20), {}, {}, clNone, 0, {{"Checked", "True"}}},
    {"RBChoix2", "TRadioButton", "", Bornes(24, 158, 420, 20), {}},
};

// The window has no handler of its own; the registry keeps a reference to this table.
const TGestionnairesFiche GestionnairesMessageTransfert = {};

// Translations and defaults are both in code page 1252 and leave here as UTF-8 for the controls.
std::string TexteTransfert(const char* cle, const char* defaut) {
  return PageDeCodeVersUTF8(TraduireCleOuDefaut(cle, defaut), 1252);
}

}  // namespace

TFormMessageTransfert::TFormMessageTransfert(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionMessageTransfert, GestionnairesMessageTransfert);
  SetCaption(TexteTransfert("EcnMessageTransfertImportNvxEleves", "Importation de nouveaux \xE9l\xE8ves"));
  // The sentence started in "L1" ends in "L2", so a change to one text has to be read together
  // with the other.
  ControleFiche<TLabel>(*this, "L1").SetCaption(
      TexteTransfert("EcnMessageTransfertVotreFichierGEP",
                     "Votre fichier GEP contient de nouveaux \xE9l\xE8ves dont la classe n'existe pas"));
  ControleFiche<TLabel>(*this, "L2").SetCaption(
      TexteTransfert("EcnMessageTransfertDansKORVALE", "dans KORVALE."));
  ControleFiche<TLabel>(*this, "L3").SetCaption(TexteTransfert("EcnMessageTransfertVousPouvezChoisir", "Vous pouvez choisir :"));
  ControleFiche<TRadioButton>(*this, "RBChoix1")
      .SetCaption(TexteTransfert("EcnMessageTransfertDeNePasImporter", "de ne pas importer ces \xE9l\xE8ves"));
  ControleFiche<TRadioButton>(*this, "RBChoix2")
      .SetCaption(TexteTransfert("EcnMessageTransfertDImporterCesEleves", "d'importer ces \xE9l\xE8ves sans classe"));
}

// The two buttons exclude each other, so testing the second is enough. The controls must still
// exist, which means calling this before the form is destroyed.
bool TFormMessageTransfert::Importer() const { return ControleFiche<TRadioButton>(*this, "RBChoix2").Checked(); }

void InstallerFicheMessageTransfert() {
  EnregistrerDescriptionFiche("FicheMessageTransfert", DescriptionMessageTransfert, GestionnairesMessageTransfert);
  ServicesChangementsClasse().DemanderImportNouveauxEleves.Installer("EcnMessageTransfert", [] {
    TFormMessageTransfert forme(nullptr);
    // The modal result is not used: however the window is closed, the answer is the button checked
    // at that moment, read while the form is still alive.
    forme.ShowModal();
    return forme.Importer();
  });
  // The GEP student reader asks it once a run.
  ServicesGEP().ImporterClassesInconnues.Installer("EcnMessageTransfert", &DemanderImportNouveauxEleves);
}

}  // namespace korvale
