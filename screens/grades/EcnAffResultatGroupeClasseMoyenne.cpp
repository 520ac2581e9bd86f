#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"

#include <algorithm>

#include "domain/grades/KorNote.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Dialogs.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

TFicheAffichageResultatGroupeClasseMoyenne* FicheAffichageResultatGroupeClasseMoyenne = nullptr;
std::function<void()> CrochetActualiserGraphesResultats;

namespace {

constexpr int32_t LARGEUR_NOM_RESULTAT = 140;
constexpr int32_t LARGEUR_MOYENNE_RESULTAT = 53;
constexpr int32_t LARGEUR_SERVICE_RESULTAT = 40;
constexpr int32_t NOMBRE_COLONNES_FIXES_RESULTAT = 2;  // name, general average
constexpr TColor FOND_FIXE_RESULTAT = 0xE1E1E1;         // RGB(225,225,225)
constexpr TColor FOND_MOYENNES_RESULTAT = 0xF0E1FF;     // RGB(255,225,240)
constexpr TColor GRIS_FACULTATIF_RESULTAT = 0x808080;
constexpr TNote NOTE_DIX_RESULTAT = 0x0A00;  // 10.00

const TDescriptionFiche DescriptionResultatGrille = {
    {"FicheAffichageResultatGroupeClasseMoyenne", "TForm", "", Bornes(0, 0, 700, 420), {"", "R\xC3\xA9sultats"}},
    {"PanelAffichageResultatGroupeClasseMoyenne", "TPanel", "", Aligner(alClient), {}, {}, clWhite, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelTitre", "TPanel", "PanelAffichageResultatGroupeClasseMoyenne", Aligner(alTop, 26), {}, {0, fsBold}, clNone,
     0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
    {"CmdOptionSousService", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 26), {"", "S"}, {}, clNone, 0,
     {{"Flat", "True"}, {"ShowHint", "True"}}, {{"OnClick", "CmdOptionSousServiceClick"}}},
    {"PanelAffichageMoyenne", "TPanel", "PanelAffichageResultatGroupeClasseMoyenne", Aligner(alBottom, 126), {}, {},
     clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelTitreMoyenne", "TPanel", "PanelAffichageMoyenne", Aligner(alTop, 20),
     {"EcnAffResultatGroupeClasseMoyenneTitreMoyenne", "Moyennes de "}, {0, fsBold}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
    {"ListeMoyennes", "TLumStringList", "PanelAffichageMoyenne", Aligner(alClient)},
    {"PanelGrilleNote", "TPanel", "PanelAffichageResultatGroupeClasseMoyenne", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ListeEleves", "TLumStringList", "PanelGrilleNote", Aligner(alClient)},
};

const TGestionnairesFiche GestionnairesResultatGrille = {
    {"CmdOptionSousServiceClick", &TFicheAffichageResultatGroupeClasseMoyenne::CmdOptionSousServiceClick},
};

std::string TexteResultat(const char* cle, const char* defaut) { return DialogsTexte(cle, defaut); }
std::string Cp1252Resultat(const std::string& utf8) { return UTF8VersPageDeCode(utf8, kPageDeCode1252); }

// The column of the services table behind grid column `nom` ("3" and on); null for another.
const TypeServiceResultat* ColonneServiceResultat(const TypeDonneesResultat& d, const std::string& nom,
                                                  std::size_t* place = nullptr) {
  const int32_t n = std::atoi(nom.c_str()) - NOMBRE_COLONNES_FIXES_RESULTAT - 1;
  if (n < 0) return nullptr;
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  if (static_cast<std::size_t>(n) >= ordre.size() || static_cast<std::size_t>(n) >= DonnerNombreColonnesServices())
    return nullptr;
  if (place != nullptr) *place = static_cast<std::size_t>(n);
  return &d.Services.Lignes[ordre[static_cast<std::size_t>(n)]];
}

// The rows shown, in display order (indexes of the context's rows).
std::vector<std::size_t> LignesAfficheesResultat(const TypeDonneesResultat& d) {
  std::vector<std::size_t> lignes;
  for (std::size_t i = 0; i < d.Lignes.size(); ++i)
    if (d.Lignes[i].LignePrincipale) lignes.push_back(i);
  return lignes;
}

// An optional subject's value up to 10.00 stands between parentheses.
std::string TexteValeurResultat(TNote n, bool facultatif) {
  const std::string t = NoteVersChaine(n, false, true);
  return facultatif && EstNoteReelle(n) && n <= NOTE_DIX_RESULTAT ? "(" + t + ")" : t;
}

// The title of a service column: the family's label, a grouping header's "MOY", else the
// service's subject (Windows-1252).
std::string TitreColonneResultat(const TypeDonneesResultat& d, const TypeServiceResultat& c) {
  if (d.Services.ParFamille)
    return TableMetaMatiere().Existe(c.Famille) ? std::string(CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), c.Famille).Libelle.Lire())
                                                : std::string();
  if (c.EnteteDeRegroupement) return Cp1252Resultat(TexteResultat("EcnAffResultatGroupeClasseMoyenneMOY", "MOY"));
  return DonnerNomMatiereService(c.Service);
}

class TGestionElevesResultat : public TGestionAffichageEnMemoire {
 public:
  TGestionElevesResultat(const TypeDonneesResultat& d, std::vector<std::string> colonnes)
      : TGestionAffichageEnMemoire(std::move(colonnes)), d_(d) {}
  void CompterLignes() override { NombreLignes = static_cast<int32_t>(LignesAfficheesResultat(d_).size()); }
  void DonnerTitreColonne(const std::string& nom, std::string& texte) override {
    if (nom == "1") {
      const std::size_t n = LignesAfficheesResultat(d_).size();
      texte = d_.ModeEleves == 0 ? Cp1252Resultat(d_.GenreListe == GENRE_RESULTAT_GROUPES
                                                      ? TexteResultat("EcnAffResultatGroupeclasseMoyenneNomGroupe", "Groupe")
                                                      : TexteResultat("EcnAffResultatGroupeclasseMoyenneNomClasse", "Classe"))
              : n == 1 ? Cp1252Resultat(TexteResultat("EcnAffResultatGroupeclasseMoyenne1Eleve", "1 \xC3\xA9l\xC3\xA8ve"))
                       : std::to_string(n) + " " + Cp1252Resultat(TexteResultat("KorConstEleves", "\xC3\xA9l\xC3\xA8ves"));
    } else if (nom == "2") {
      texte = Cp1252Resultat(TexteResultat("EcnAffResultatGroupeclasseMoyenneGenerale", "Moy. G."));
    } else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom)) {
      texte = TitreColonneResultat(d_, *c);
    } else {
      texte.clear();
    }
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    const std::vector<std::size_t> lignes = LignesAfficheesResultat(d_);
    if (position < 1 || position > lignes.size()) return;
    const std::size_t ligne = lignes[position - 1];
    const TypeLigneResultat& l = d_.Lignes[ligne];
    std::size_t place = 0;
    if (nom == "1")
      texte = l.Nom.Lire();
    else if (nom == "2")
      texte = NoteVersChaine(l.MoyenneGenerale, false, true);
    else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom, &place))
      texte = TexteValeurResultat(DonnerValeurResultat(ligne, place), c->OptionDuService != 0);
  }

 private:
  const TypeDonneesResultat& d_;
};

// The averages list: the class average, the median, the highest and the lowest of each column.
class TGestionMoyennesResultat : public TGestionAffichageEnMemoire {
 public:
  TGestionMoyennesResultat(const TypeDonneesResultat& d, std::vector<std::string> colonnes)
      : TGestionAffichageEnMemoire(std::move(colonnes)), d_(d) {}
  void CompterLignes() override { NombreLignes = d_.Lignes.empty() ? 0 : (d_.Simulation ? 1 : 4); }
  void DonnerTitreColonne(const std::string&, std::string& texte) override { texte.clear(); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (nom == "1") {
      static const char* const cles[4][2] = {{"EcnAffResultatGroupeClasseMoyenneMoyenneClasse", "Moyenne de la classe"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteMediane", "Note m\xC3\xA9" "diane :"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteHaute", "Note la plus haute :"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteBasse", "Note la plus basse :"}};
      if (position >= 1 && position <= 4) texte = Cp1252Resultat(TexteResultat(cles[position - 1][0], cles[position - 1][1]));
      return;
    }
    if (nom == "2") {
      const TNote valeurs[4] = {d_.MoyenneGeneraleDeLaClasse, d_.NoteMediane, d_.NoteLaPlusHaute, d_.NoteLaPlusBasse};
      if (position >= 1 && position <= 4) texte = NoteVersChaine(valeurs[position - 1], false, true);
      return;
    }
    if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom)) {
      const TNote valeurs[4] = {c->MoyenneDeClasse, c->NoteMediane, c->NoteLaPlusHaute, c->NoteLaPlusBasse};
      if (position >= 1 && position <= 4) texte = TexteValeurResultat(valeurs[position - 1], c->OptionDuService != 0);
    }
  }

 private:
  const TypeDonneesResultat& d_;
};

std::vector<std::string> NomsColonnesResultat(std::size_t services) {
  std::vector<std::string> noms;
  for (std::size_t i = 1; i <= NOMBRE_COLONNES_FIXES_RESULTAT + services; ++i) noms.push_back(std::to_string(i));
  return noms;
}

}  // namespace

void EnregistrerFicheAffichageResultatGroupeClasseMoyenne() {
  EnregistrerDescriptionFiche("FicheAffichageResultatGroupeClasseMoyenne", DescriptionResultatGrille,
                              GestionnairesResultatGrille);
}

TFicheAffichageResultatGroupeClasseMoyenne::TFicheAffichageResultatGroupeClasseMoyenne(TComponent* AOwner)
    : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionResultatGrille, GestionnairesResultatGrille);
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre");
  PanelGrilleNote = &ControleFiche<TPanel>(*this, "PanelGrilleNote");
  PanelAffichageMoyenne = &ControleFiche<TPanel>(*this, "PanelAffichageMoyenne");
  PanelTitreMoyenne = &ControleFiche<TPanel>(*this, "PanelTitreMoyenne");
  ListeEleves = &ControleFiche<TLumStringList>(*this, "ListeEleves");
  ListeMoyennes = &ControleFiche<TLumStringList>(*this, "ListeMoyennes");
  CmdOptionSousService = &ControleFiche<TLumSpeedButton>(*this, "CmdOptionSousService");
  DonneesResultat = &Donnees;
  ContexteServicesResultat = &Donnees.Services;
  FicheAffichageResultatGroupeClasseMoyenne = this;
  ActualiserResultats(GENRE_RESULTAT_CLASSES, {}, false);
}

TFicheAffichageResultatGroupeClasseMoyenne::~TFicheAffichageResultatGroupeClasseMoyenne() {
  ListeEleves->SupprimerColonnes();
  ListeMoyennes->SupprimerColonnes();
  ViderResultats();
  if (DonneesResultat == &Donnees) DonneesResultat = nullptr;
  if (ContexteServicesResultat == &Donnees.Services) ContexteServicesResultat = nullptr;
  if (FicheAffichageResultatGroupeClasseMoyenne == this) FicheAffichageResultatGroupeClasseMoyenne = nullptr;
}

void TFicheAffichageResultatGroupeClasseMoyenne::ActualiserResultats(uint8_t genre, const std::vector<uint32_t>& selection,
                                                                     bool simulation) {
  DonneesResultat = &Donnees;
  ContexteServicesResultat = &Donnees.Services;
  selection_ = selection;
  Donnees.GenreListe = genre;
  Donnees.Simulation = simulation;
  CalculerResultats(selection, false);
  const bool groupes = genre == GENRE_RESULTAT_GROUPES;
  CmdOptionSousService->SetVisible(!simulation);
  CmdOptionSousService->Hint = (
      Donnees.Services.AvecSousServices
          ? TexteResultat("EcnAffResultatGroupeClasseMoyenneEnleverSousService", "Enlever les sous-services")
          : TexteResultat("EcnAffResultatGroupeClasseMoyenneAffSousService", "Afficher les sous-services"));
  if (selection.empty()) {
    PanelTitre->SetCaption(groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneSelectionnerGroupe", "S\xC3\xA9lectionnez un groupe")
                                   : TexteResultat("EcnAffResultatGroupeclasseMoyenneSelectionnerClasse", "S\xC3\xA9lectionnez une classe"));
    PanelGrilleNote->SetVisible(false);
    PanelAffichageMoyenne->SetVisible(false);
    CmdOptionSousService->SetEnabled(false);
    return;
  }
  CmdOptionSousService->SetEnabled(true);
  if (selection.size() == 1) {
    const std::string nom = groupes ? std::string(CopieArticle<TArticleGroupe>(TableGroupe(), selection[0]).Nom.Lire())
                                    : std::string(CopieArticle<TArticleClasse>(TableClasse(), selection[0]).Nom.Lire());
    const std::string titre =
        simulation ? (groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneSimulationZelmarksGroupe", "Simulation avec Zelmarks du groupe ")
                              : TexteResultat("EcnAffResultatGroupeclasseMoyenneSimulationAvecZelmarks", "Simulation avec Zelmarks de la classe "))
                   : (groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneElevesDuGroupe", "\xC3\x89l\xC3\xA8ves du groupe ")
                              : TexteResultat("EcnAffResultatGroupeclasseMoyenneElevesDeClasse", "\xC3\x89l\xC3\xA8ves de la classe "));
    PanelTitre->SetCaption(titre + PageDeCodeVersUTF8(nom, kPageDeCode1252));
  } else {
    PanelTitre->SetCaption((groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneGroupesSelect", "Groupes s\xC3\xA9lectionn\xC3\xA9s")
                                    : TexteResultat("EcnAffResultatGroupeclasseMoyenneClassesSelect", "Classes s\xC3\xA9lectionn\xC3\xA9" "es")) +
                           " ");
  }
  PanelTitreMoyenne->SetCaption(
      (selection.size() == 1 ? (groupes ? TexteResultat("EcnAffResultatGroupeClasseMoyenneDuGroupe", "Moyennes du groupe")
                                        : TexteResultat("EcnAffResultatGroupeClasseMoyenneDeLaClasse", "Moyennes de la classe"))
                             : (groupes ? TexteResultat("EcnAffResultatGroupeClasseMoyenneGroupes", "Moyennes des groupes")
                                        : TexteResultat("EcnAffResultatGroupeClasseMoyenneDesClasses", "Moyennes des classes"))) +
      " ");
  ConstruireColonnes();
  const bool lignes = !Donnees.Lignes.empty();
  PanelGrilleNote->SetVisible(lignes);
  PanelAffichageMoyenne->SetVisible(lignes && DonnerNombreColonnesServices() > 0);
  if (simulation && CrochetActualiserGraphesResultats) CrochetActualiserGraphesResultats();
}

void TFicheAffichageResultatGroupeClasseMoyenne::ConstruireColonnes() {
  const std::size_t services = DonnerNombreColonnesServices();
  ListeEleves->SupprimerColonnes();
  ListeMoyennes->SupprimerColonnes();
  gestionEleves_ = std::make_unique<TGestionElevesResultat>(Donnees, NomsColonnesResultat(services));
  gestionMoyennes_ = std::make_unique<TGestionMoyennesResultat>(Donnees, NomsColonnesResultat(services));
  std::vector<TColonneTexte> colonnes{{"1", LARGEUR_NOM_RESULTAT, "", ""}, {"2", LARGEUR_MOYENNE_RESULTAT, "", ""}};
  for (std::size_t i = 0; i < services; ++i) {
    TColonneTexte c{std::to_string(NOMBRE_COLONNES_FIXES_RESULTAT + i + 1), LARGEUR_SERVICE_RESULTAT, "", ""};
    c.AlignementTitre = c.AlignementCellule = DT_CENTER;
    colonnes.push_back(c);
  }
  colonnes[1].AlignementCellule = colonnes[1].AlignementTitre = DT_CENTER;
  const TypeDonneesResultat& d = Donnees;
  TOptionsColonnesTexte eleves;
  eleves.PreparerTitre = [](TCanvas& canvas) {
    canvas.Font.Color = clBlue;
    canvas.Font.SetSize(8);
  };
  eleves.PreparerCellule = [&d](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    const std::vector<std::size_t> lignes = LignesAfficheesResultat(d);
    if (position < 1 || position > lignes.size()) return;
    const std::size_t ligne = lignes[position - 1];
    canvas.Font.Color = clBlack;
    std::size_t place = 0;
    if (colonne == "1") {
      canvas.Brush.Color = clBtnFace;
      canvas.Font.Style = fsBold;
    } else if (colonne == "2") {
      canvas.Brush.Color = FOND_FIXE_RESULTAT;
      canvas.Font.Style = fsBold;
      if (d.Simulation) {
        const uint32_t c = DonnerCouleurEcartZelmark(d.Lignes[ligne].MoyenneGenerale, d.Lignes[ligne].MoyenneZelmark);
        canvas.Font.Color = static_cast<TColor>(c);
      }
    } else if (const TypeServiceResultat* s = ColonneServiceResultat(d, colonne, &place)) {
      canvas.Brush.Color = clWhite;
      const TNote valeur = DonnerValeurResultat(ligne, place);
      if (d.Simulation) {
        canvas.Font.Style = EstChoixSimule(ligne, place) ? TFontStyles(fsBold) : TFontStyles(0);
        if (!EstChoixSimule(ligne, place))
          canvas.Font.Color = static_cast<TColor>(DonnerCouleurEcartZelmark(valeur, DonnerValeurZelmarkResultat(ligne, place)));
      } else if (s->EnteteDeRegroupement) {
        canvas.Font.Style = fsBold;
      } else if (!d.Services.ParFamille) {
        canvas.Font.Style = s->Principal && d.Services.AvecSousServices ? TFontStyles(fsBold)
                            : s->PositionSousMatiere != 0            ? TFontStyles(fsItalic)
                                                                    : TFontStyles(0);
      }
      if (s->OptionDuService && EstNoteReelle(valeur) && valeur <= NOTE_DIX_RESULTAT) canvas.Font.Color = GRIS_FACULTATIF_RESULTAT;
      if (valeur == NOTE_NON_DEFINIE) canvas.Brush.Color = FOND_FIXE_RESULTAT;
    }
  };
  if (Donnees.Simulation) {
    eleves.Editeur = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      const std::vector<std::size_t> lignes = LignesAfficheesResultat(Donnees);
      const int32_t position = row - liste->FixedRows() + 1;
      std::size_t place = 0;
      if (position < 1 || static_cast<std::size_t>(position) > lignes.size()) return;
      if (ColonneServiceResultat(Donnees, std::to_string(col + 1), &place) == nullptr) return;
      const std::size_t ligne = lignes[static_cast<std::size_t>(position) - 1];
      if (!EstNoteReelle(DonnerValeurZelmarkResultat(ligne, place))) return;
      BasculerMoyenneSimulee(ligne, place);
      ActualiserMoyennes();
      ListeEleves->Invalidate();
    };
  }
  DeclarerColonnesTexte(*ListeEleves, *gestionEleves_, colonnes, eleves);
  // An edit request (a double click) reaches the simulation's editor; never outside simulation.
  ListeEleves->SetLumOptions(Donnees.Simulation ? ListeEleves->LumOptions() | AvecModification
                                                : ListeEleves->LumOptions() & ~AvecModification);
  ListeEleves->SetFixedCols(std::min<int32_t>(NOMBRE_COLONNES_FIXES_RESULTAT, ListeEleves->ColCount()));
  gestionEleves_->CompterLignes();
  ActualiserLignesTexte(*ListeEleves, *gestionEleves_);
  TOptionsColonnesTexte moyennes;
  moyennes.PreparerCellule = [&d](TCanvas& canvas, const std::string& colonne, uint32_t) {
    canvas.Brush.Color = colonne == "1" || colonne == "2" ? TColor(0xDFBFFF) : FOND_MOYENNES_RESULTAT;  // RGB(255,191,223)
    canvas.Font.Color = colonne == "1" || colonne == "2" ? clRed : clBlack;
    if (const TypeServiceResultat* s = ColonneServiceResultat(d, colonne))
      canvas.Font.Style = s->EnteteDeRegroupement || s->Principal ? TFontStyles(fsBold)
                          : s->PositionSousMatiere != 0           ? TFontStyles(fsItalic)
                                                                  : TFontStyles(0);
  };
  DeclarerColonnesTexte(*ListeMoyennes, *gestionMoyennes_, colonnes, moyennes);
  ListeMoyennes->SetFixedRows(0);
  ActualiserMoyennes();
}

void TFicheAffichageResultatGroupeClasseMoyenne::ActualiserMoyennes() {
  if (!gestionMoyennes_) return;
  gestionMoyennes_->CompterLignes();
  ActualiserLignesTexte(*ListeMoyennes, *gestionMoyennes_);
  ListeMoyennes->Invalidate();
}

std::string TFicheAffichageResultatGroupeClasseMoyenne::TexteEleve(const std::string& colonne, uint32_t ligne) const {
  std::string t;
  if (gestionEleves_) gestionEleves_->DonnerTexteCelluleAPosition(colonne, ligne, t);
  return t;
}

std::string TFicheAffichageResultatGroupeClasseMoyenne::TexteMoyenne(const std::string& colonne, uint32_t ligne) const {
  std::string t;
  if (gestionMoyennes_) gestionMoyennes_->DonnerTexteCelluleAPosition(colonne, ligne, t);
  return t;
}

void TFicheAffichageResultatGroupeClasseMoyenne::CmdOptionSousServiceClick(TComponent*) {
  Donnees.Services.AvecSousServices = !Donnees.Services.AvecSousServices;
  const std::vector<uint32_t> selection = selection_;
  ActualiserResultats(Donnees.GenreListe, selection, Donnees.Simulation);
}

}  // namespace korvale
