/*
 * Turns a print action's name into a printed report and holds the report of the counters.
 * TDefinitionImpression::Executer picks the action, and a report's Imprimer hands
 * ImprimerRapportSurImprimante a callback that creates the printable and sets the options. The
 * printable then asks the process-wide source for its rows one by one while blocks are being
 * filled, so the source has to be installed before printing starts and stay usable until it ends.
 */
#include "printing/ImpressionCompteur.h"

#include "printing/ImprimableListe.h"
#include "printing/ImpressionNouveauxElevesGEP.h"

#include "platform/AffichageMessage.h"
#include "toolkit/print/LumPrinter.h"
#include "printing/CibleRapport.h"
#include "printing/Rapport.h"

#include <memory>

namespace korvale {

class TImpressionCompteur::TImprimable : public TImprimableListe {
 public:
  using TImprimableListe::TImprimableListe;
  void Debut() override;
  void DefinirColonnes(TBlocImpression& bloc) override;
  bool ImprimerLignes(TBlocImpression& bloc, bool nouvellePage) override;
  void ImprimerTitres(TBlocImpression& bloc, bool nouvellePage) override;
  int32_t DonnerHauteurTitres(TBlocImpression& bloc, bool nouvellePage) override;
};

namespace {

TSourceCompteursImpression g_sourceCompteursImpression;

}  // namespace


TSourceCompteursImpression& DonnerSourceCompteursImpression() { return g_sourceCompteursImpression; }

TCrochetUnique<bool()>& CrochetMailAssistance() {
  static TCrochetUnique<bool()> crochet{"CrochetMailAssistance"};
  return crochet;
}

// ---------------------------------------------------------------- the printable

void TImpressionCompteur::TImprimable::Debut() {
  Sources().Vider();
  // Emptying the sources first keeps a second run from adding the counters twice. The list carries
  // only a row count; the texts are fetched in ImprimerLignes. It is in place before the base
  // Debut runs.
  Sources().Ajouter(std::make_unique<TListeSimple>(kNombreCompteursImpression), false);
  TImprimableListe::Debut();
}

void TImpressionCompteur::TImprimable::DefinirColonnes(TBlocImpression& bloc) {
  TListe* l = ListeCourante();
  if (!l) return;
  TColonnesImprimableListe& c = l->Colonnes();
  c.Vider();
  // Widths follow the block by integer division: for a width of 1000, the label column gets 400
  // and columns 2 to 4 get 100 each, which leaves 300 for the margin column 0 and blank space.
  const int32_t a = bloc.largeur;
  c.AjouterColonneDixiemes(0, 0, 60);
  c.AjouterColonne(1, a * 4 / 10, 0);
  for (int32_t etiquette = 2; etiquette <= 4; ++etiquette) c.AjouterColonne(etiquette, a / 10, 0);
}

void TImpressionCompteur::TImprimable::ImprimerTitres(TBlocImpression& bloc, bool) {
  AppliquerPoliceListe(bloc);
  AjusterHauteurLigne(bloc, 1.0);
  bloc.canevas->Font.Style = fsBold | fsUnderline;
  DessinerTexte(*bloc.canevas, bloc.DonnerRectLignes(bloc.lignesComptees, 1), "Valeur des compteurs", alHGauche,
                alVCentre, true, ".");
  // One line for the title and one left blank. DonnerHauteurTitres announces the same two lines,
  // so the two must change together.
  bloc.Avancer(2, false);
}

int32_t TImpressionCompteur::TImprimable::DonnerHauteurTitres(TBlocImpression&, bool) {
  return 2 * DonnerOptions()->DonnerHauteurLigne(0);
}

bool TImpressionCompteur::TImprimable::ImprimerLignes(TBlocImpression& bloc, bool) {
  TListe* l = ListeCourante();
  // Noted before the loop moves the list: the answer tells whether rows were pending on entry, so
  // the call that draws the last row still answers true.
  const bool dejaTerminee = !l || l->EstTerminee();
  AppliquerPoliceListe(bloc);
  AjusterHauteurLigne(bloc, 1.0);
  const TSourceCompteursImpression& source = DonnerSourceCompteursImpression();
  // Stops at the end of the list or when the block is full. The position stays in the list's
  // ligneCourante, so the next block resumes at the first row not yet drawn.
  while (l && !l->EstTerminee() && !PlaceInsuffisante(bloc)) {
    const int32_t i = l->ligneCourante;
    TLigneCompteurImpression ligne;
    if (source.ligne) ligne = source.ligne(i);
    const std::string* textes[] = {&ligne.libelle, &ligne.valeur, &ligne.ident, &ligne.nombre};
    // Column numbers start at 1 because column 0 is the margin: column 1 takes textes[0] and
    // column 4 takes textes[3].
    for (int32_t colonne = 1; colonne <= 4; ++colonne)
      DessinerTexte(*bloc.canevas, bloc.DonnerRectCellule(bloc.lignesComptees, colonne), *textes[colonne - 1],
                    alHGauche, alVCentre, true, ".");
    bloc.Avancer(1, false);
    l->Avancer();
  }
  return !dejaTerminee;
}

// ---------------------------------------------------------------- the report

bool ImprimerRapportSurImprimante(const std::function<void(TRapport&)>& preparer) {
  auto rapport = std::make_unique<TRapport>();
  auto cible = std::make_unique<TCibleRapportImprimante>(rapport.get());
  rapport->DefinirCible(cible.get());
  // Runs before the try, so an exception raised while preparing goes straight to the caller and is
  // not shown by TraiterException.
  preparer(*rapport);
  bool reponse = true;
  try {
    rapport->Imprimer();
  } catch (const Exception& e) {
    // A bare throw keeps the exception's real type for the caller; throwing e would cut it down to
    // Exception.
    if (!rapport->TraiterException(e)) throw;
    reponse = false;
  }
  // The target goes before its report (and the report with its printable).
  cible.reset();
  rapport.reset();
  return reponse;
}

bool TImpressionCompteur::Imprimer() {
  return ImprimerRapportSurImprimante([](TRapport& rapport) {
    // No delete is needed here: the constructor registers the printable with the report, which
    // frees it.
    auto* imprimable = new TImprimable(&rapport);
    TOptionsRapport& o = rapport.DonnerOptions();
    o.Orientation = 0;
    o.Titre = "Compteurs";
    o.AvecNomBase = true;
    if (const auto& nomBase = DonnerSourceCompteursImpression().nomBase) o.NomBase = nomBase();
    o.NomProduit = "KORVALE";
    imprimable->DonnerOptionsListe().AvecTitre = false;
  });
}

// ---------------------------------------------------------------- print actions

bool TDefinitionImpression::VerifierImprimante() {
  // A null printer object and an empty printer list are treated alike: both lead to the message.
  if (TLumPrinter* imprimante = LumPrinter(); imprimante && !imprimante->DonnerImprimantes().empty()) return true;
  AfficherMessage(true, "Aucune imprimante n'est disponible", TraduireImpression("ImpressionUtilImpressionImpossible"),
                  kmInformationOuConfirmation, bmOk);
  return false;
}

bool TDefinitionImpression::Executer(const std::string& nom) {
  // The check comes before the name is matched, so every name but the mail one needs a printer to
  // get further.
  if (nom != "MailAssistance" && !VerifierImprimante()) return false;
  if (nom == "ImpressionCompteur") return TImpressionCompteur::Imprimer();
  if (nom == "ImportNouveauxElevesGEP") return TImpressionNouveauxElevesGEP::Imprimer();
  if (nom == "MailAssistance") return CrochetMailAssistance() ? CrochetMailAssistance()() : false;
  return false;
}

KORVALE_ATTEINDRE_CROCHETS(ImpressionCompteur_DonnerSourceCompteursImpression, DonnerSourceCompteursImpression())
KORVALE_ATTEINDRE_CROCHETS(ImpressionCompteur_CrochetMailAssistance, CrochetMailAssistance())

}  // namespace korvale
