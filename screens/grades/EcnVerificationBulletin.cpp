#include "screens/grades/EcnVerificationBulletin.h"

#include "foundation/text/ChaineUnicode.h"
#include "printing/PatienterImp.h"
#include "screens/general/RegistresFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"

#include <algorithm>

namespace korvale {

namespace {

const TDescriptionFiche DescriptionVerificationBulletin = {
    {"FicheVerificationBulletin", "TForm", "", Bornes(0, 0, 900, 420), {"", "V\xC3\xA9rification des bulletins"}, {},
     clNone, 0, {{"BorderStyle", "bsNone"}}},
    {"PanelVerificationBulletin", "TLumPanel", "", Aligner(alClient)},
    {"PanelTitre", "TLumPanel", "PanelVerificationBulletin", Aligner(alTop, 46)},
    {"PanelTitreSup", "TLumPanel", "PanelTitre", Aligner(alTop, 24)},
    {"ComboNiveau", "TComboBox", "PanelTitreSup", Aligner(alLeft, 140), {}, {}, clNone, 0, {},
     {{"OnChange", "ComboNiveauChange"}}},
    {"ComboClasse", "TComboBox", "PanelTitreSup", Aligner(alLeft, 140), {}, {}, clNone, 0, {},
     {{"OnChange", "ComboClasseChange"}}},
    {"ComboProf", "TComboBox", "PanelTitreSup", Aligner(alLeft, 180), {}, {}, clNone, 0, {},
     {{"OnChange", "ComboProfChange"}}},
    {"BtnRelancerVerification", "TButton", "PanelTitreSup", Aligner(alLeft, 190),
     {"", "Continuer la v\xC3\xA9rification"}, {}, clNone, 0, {}, {{"OnClick", "BtnRelancerVerificationClick"}}},
    {"PanelPeriode", "TLumPanel", "PanelTitreSup", Aligner(alRight, 160)},
    {"PanelTitreInf", "TLumPanel", "PanelTitre", Aligner(alClient),
     {"", "Liste des appr\xC3\xA9""ciations et notes manquantes"}, TPoliceFiche(9, fsBold)},
    {"PanelFenetreVerification", "TLumPanel", "PanelVerificationBulletin", Aligner(alClient)},
    {"ListeVerification", "TLumSortedStringList", "PanelFenetreVerification", Aligner(alClient), {}, TPoliceFiche(8),
     clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}}},
};

const TGestionnairesFiche& GestionnairesVerificationBulletin() {
  using F = TFicheVerificationBulletin;
  static const TGestionnairesFiche gestionnaires = {
      {"BtnRelancerVerificationClick", &F::BtnRelancerVerificationClick},
      {"ComboNiveauChange", &F::ComboNiveauChange},
      {"ComboClasseChange", &F::ComboClasseChange},
      {"ComboProfChange", &F::ComboProfChange},
  };
  return gestionnaires;
}

// Column titles (UTF-8 defaults of the column names' keys).
const char* const EcnVerificationBulletinTitres[NOMBRE_COLONNES_VERIFICATION] = {
    "Professeur", "Classe", "\xC3\x89l\xC3\xA8ve", "Mati\xC3\xA8re", "App. A", "App. B", "App. C", "G\xC3\xA9n. A",
    "G\xC3\xA9n. B", "G\xC3\xA9n. C", "Dem. T2", "Avis T2", "Dem. T3", "D\xC3\xA9""c. T3", "CPE", "Notes",
};

std::vector<TColonneTexte> EcnVerificationBulletinColonnes() {
  std::vector<TColonneTexte> colonnes;
  for (int32_t i = 0; i < NOMBRE_COLONNES_VERIFICATION; ++i) {
    TColonneTexte c;
    c.Nom = ColonnesVerification[size_t(i)];
    c.Largeur = LargeurColonneVerification(i + 1, 5, false);
    c.CleTitre = c.Nom;
    c.TitreDefaut = EcnVerificationBulletinTitres[i];
    if (i >= 4) c.AlignementTitre = c.AlignementCellule = DT_CENTER;
    colonnes.push_back(c);
  }
  return colonnes;
}

// The wait window's progress; the window's messages are processed before the interruption is read,
// so that its button can be pressed during the run.
class EcnVerificationBulletinProgression : public TProgressionPatienterImp {
 public:
  bool EstInterrompu() override {
    Application().ProcessMessages();
    return TProgressionPatienterImp::EstInterrompu();
  }
};

}  // namespace

TGestionAffichageVerification::TGestionAffichageVerification(TVerificationBulletins& verification,
                                                             ISourceVerificationBulletin& source)
    : TGestionAffichageEnMemoire({ColonnesVerification.begin(), ColonnesVerification.end()}),
      verification_(verification),
      source_(source) {}

void TGestionAffichageVerification::CompterLignes() {
  ordre_ = verification_.Table().Ordre();
  NombreLignes = int32_t(ordre_.size());
}

void TGestionAffichageVerification::Trier() {
  const int32_t numero = NumeroColonneVerification(ColonneTri1);
  if (numero == 0) return;
  verification_.CalculerClesTriVerification(numero);
  CompterLignes();
}

void TGestionAffichageVerification::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                std::string& texte) {
  texte.clear();
  const int32_t numero = NumeroColonneVerification(nom);
  if (numero == 0 || position < 1 || position > ordre_.size()) return;
  const TLigneVerification& l = verification_.Table().Ligne(ordre_[position - 1]);
  texte = numero <= 4 ? source_.TexteIdentite(numero, l) : TexteCelluleVerification(l, numero);
}

TFicheVerificationBulletin::TFicheVerificationBulletin(TComponent* AOwner, ISourceVerificationBulletin& source)
    : TForm(AOwner), Verification(source), source_(source), gestion_(Verification, source) {
  ConstruireFiche(*this, DescriptionVerificationBulletin, GestionnairesVerificationBulletin());
  auto lum = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  PanelVerificationBulletin = lum("PanelVerificationBulletin");
  PanelTitre = lum("PanelTitre");
  PanelTitreSup = lum("PanelTitreSup");
  PanelPeriode = lum("PanelPeriode");
  PanelTitreInf = lum("PanelTitreInf");
  PanelFenetreVerification = lum("PanelFenetreVerification");
  ComboNiveau = &ControleFiche<TComboBox>(*this, "ComboNiveau");
  ComboClasse = &ControleFiche<TComboBox>(*this, "ComboClasse");
  ComboProf = &ControleFiche<TComboBox>(*this, "ComboProf");
  BtnRelancerVerification = &ControleFiche<TButton>(*this, "BtnRelancerVerification");
  ListeVerification = &ControleFiche<TLumSortedStringList>(*this, "ListeVerification");
  BtnRelancerVerification->SetVisible(false);
  // Items that do not apply to a row are greyed.
  TOptionsColonnesTexte options;
  options.PreparerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    const int32_t item = ItemDeColonneVerification(NumeroColonneVerification(colonne));
    if (item < 0 || position < 1 || position > gestion_.NombreLignesOrdonnees()) return;
    if (Verification.Table().Ligne(gestion_.NumeroDeLigne(position)).Items[size_t(item)].NonConcerne)
      canvas.Brush.Color = clBtnFace;
  };
  DeclarerColonnesTexte(*ListeVerification, gestion_, EcnVerificationBulletinColonnes(), options);
  ListeVerification->SetNombreTris(1);
  ListeVerification->DefinirColonneTri(1, ColonneTriVerification);
  gestion_.ColonneTri1 = ColonneTriVerification;
}

void TFicheVerificationBulletin::ActualiserVerificationBulletins(bool recommencer) {
  if (!VerificationAffichee) return;
  if (recommencer) Verification.Recommencer();
  PanelFenetreVerification->SetVisible(false);
  ListeVerification->Liste()->ViderSelection();
  ExecuterAvecPatienceImpression(
      "",
      [this] {
        EcnVerificationBulletinProgression progression;
        if (TPatienterImp* f = PatienterImpCourant()) f->Jauge->SetCouleurGauche(clBlue);
        Verification.VerifierBulletins(ProfesseurVerifie, ClasseVerifiee, NiveauVerifie, &progression);
      },
      true, true);
  BtnRelancerVerification->SetVisible(!Verification.VerificationTerminee);
  PanelFenetreVerification->SetVisible(true);
  ActualiserListe();
}

void TFicheVerificationBulletin::ActualiserListe() {
  TLumStringList* l = ListeVerification->Liste();
  // The selected rows by record number, to select them again after the re-sort.
  std::vector<size_t> selection;
  for (int32_t n = 1; n <= l->DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t ligne = l->DonnerLigneSelectionnee(n);
    if (ligne >= 1 && size_t(ligne) <= gestion_.NombreLignesOrdonnees())
      selection.push_back(gestion_.NumeroDeLigne(uint32_t(ligne)));
  }
  const TTitreVerification titre = DonnerTitreVerification(Verification.VerificationTerminee, Verification.Table().Nombre());
  PanelTitreInf->SetCaption(titre.Texte);
  PanelTitreInf->ChangeFont([&titre](TFont& f) { f.Color = titre.Rouge ? clRed : clBlack; });
  const std::array<bool, 4> orientations = source_.OrientationsDeLaPeriode();
  for (int32_t colonne = 11; colonne <= 14; ++colonne)
    l->DefinirColonneVisibleParNom(ColonnesVerification[size_t(colonne - 1)],
                                   orientations[size_t(ItemDeColonneVerification(colonne) - ivOrientation1)]);
  const bool demandes = orientations[0] || orientations[1];
  for (int32_t colonne = 1; colonne <= NOMBRE_COLONNES_VERIFICATION; ++colonne)
    l->DefinirLargeurColonneParNom(ColonnesVerification[size_t(colonne - 1)],
                                   LargeurColonneVerification(colonne, std::max(ClasseLargeurFenetre, 1), demandes));
  if (NumeroColonneVerification(ColonneTriVerification) == 0) ColonneTriVerification = ColonnesVerification[0];
  gestion_.ColonneTri1 = ColonneTriVerification;
  gestion_.Trier();
  gestion_.CompterLignes();
  ActualiserLignesTexte(*l, gestion_);
  l->ViderSelection();
  for (uint32_t position = 1; position <= gestion_.NombreLignesOrdonnees(); ++position)
    if (std::find(selection.begin(), selection.end(), gestion_.NumeroDeLigne(position)) != selection.end())
      l->AjouterLigneSelectionnee(int32_t(position));
  if (!selection.empty()) l->RendreSelectionVisible();
  l->InvaliderListe();
}

void TFicheVerificationBulletin::BtnRelancerVerificationClick(TComponent*) { ActualiserVerificationBulletins(false); }

void TFicheVerificationBulletin::ComboNiveauChange(TComponent*) {
  NiveauVerifie = std::max(ComboNiveau->ItemIndex(), 0);
  ClasseVerifiee = 0;
  ActualiserVerificationBulletins(true);
}

void TFicheVerificationBulletin::ComboClasseChange(TComponent*) {
  ClasseVerifiee = uint32_t(std::max(ComboClasse->ItemIndex(), 0));
  ActualiserVerificationBulletins(true);
}

void TFicheVerificationBulletin::ComboProfChange(TComponent*) {
  ProfesseurVerifie = std::max(ComboProf->ItemIndex(), 0);
  ActualiserVerificationBulletins(true);
}

void EnregistrerFicheVerificationBulletin() {
  EnregistrerDescriptionFiche("FicheVerificationBulletin", DescriptionVerificationBulletin,
                              GestionnairesVerificationBulletin());
}

}  // namespace korvale
