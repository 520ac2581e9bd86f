#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"

#include <algorithm>

#include "domain/grades/KorNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/system/DateHeure.h"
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

constexpr int32_t LARGEUR_SERVICE_RESULTAT = 40;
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
    {"ListeMoyennesDesGroupes", "TLumStringList", "PanelAffichageMoyenne", Aligner(alBottom, 30), {}, {}, clNone, 0,
     {{"Visible", "False"}}},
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

// The leading column behind grid column `nom` ("1" and on); null for a service column.
const EColonneResultat* ColonneFixeResultat(const TypeDonneesResultat& d, const std::string& nom) {
  const int32_t n = std::atoi(nom.c_str()) - 1;
  return n >= 0 && static_cast<std::size_t>(n) < d.ColonnesFixes.size() ? &d.ColonnesFixes[static_cast<std::size_t>(n)]
                                                                         : nullptr;
}
bool EstColonneFixeResultat(const TypeDonneesResultat& d, const std::string& nom, EColonneResultat genre) {
  const EColonneResultat* c = ColonneFixeResultat(d, nom);
  return c != nullptr && *c == genre;
}

// The width, title key and French title of each leading column.
struct TColonneFixeResultat {
  int32_t Largeur;
  const char* Cle;
  const char* Defaut;
};
TColonneFixeResultat DonnerColonneFixeResultat(EColonneResultat c) {
  switch (c) {
    case EColonneResultat::Nom: return {140, "", ""};
    case EColonneResultat::Classe: return {45, "EcnAffResultatGroupeClasseMoyenneClasses", "Classe"};
    case EColonneResultat::DateDeNaissance: return {68, "EcnAffResultatGroupeclasseMoyenneDateNaissance", "N\xC3\xA9(e) le"};
    case EColonneResultat::Redoublant: return {33, "EcnAffResultatGroupeclasseMoyenneRedoublant", "Red."};
    case EColonneResultat::Absences: return {33, "EcnAffResultatGroupeclasseMoyenneAbsence", "Abs."};
    case EColonneResultat::Retards: return {33, "EcnAffResultatGroupeclasseMoyenneRetard", "Ret."};
    case EColonneResultat::Rang: return {33, "EcnAffResultatGroupeclasseMoyenneClassement", "Rang"};
    case EColonneResultat::MoyenneGenerale: return {53, "EcnAffResultatGroupeclasseMoyenneGenerale", "Moy. G."};
  }
  return {40, "", ""};
}

// A count, empty when 0.
std::string NombreResultat(uint32_t n) { return n != 0 ? std::to_string(n) : std::string(); }

// The column of the services table behind grid column `nom` (after the leading ones); null for another.
const TypeServiceResultat* ColonneServiceResultat(const TypeDonneesResultat& d, const std::string& nom,
                                                  std::size_t* place = nullptr) {
  const int32_t n = std::atoi(nom.c_str()) - static_cast<int32_t>(d.ColonnesFixes.size()) - 1;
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
    if (EstColonneFixeResultat(d_, nom, EColonneResultat::Nom)) {
      const std::size_t n = LignesAfficheesResultat(d_).size();
      texte = d_.ModeEleves == 0 ? Cp1252Resultat(d_.GenreListe == GENRE_RESULTAT_GROUPES
                                                      ? TexteResultat("EcnAffResultatGroupeclasseMoyenneNomGroupe", "Groupe")
                                                      : TexteResultat("EcnAffResultatGroupeclasseMoyenneNomClasse", "Classe"))
              : n == 1 ? Cp1252Resultat(TexteResultat("EcnAffResultatGroupeclasseMoyenne1Eleve", "1 \xC3\xA9l\xC3\xA8ve"))
                       : std::to_string(n) + " " + Cp1252Resultat(TexteResultat("KorConstEleves", "\xC3\xA9l\xC3\xA8ves"));
    } else if (const EColonneResultat* c = ColonneFixeResultat(d_, nom)) {
      const TColonneFixeResultat f = DonnerColonneFixeResultat(*c);
      texte = Cp1252Resultat(TexteResultat(f.Cle, f.Defaut));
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
    if (const EColonneResultat* fixe = ColonneFixeResultat(d_, nom)) {
      switch (*fixe) {
        case EColonneResultat::Nom: texte = l.Nom.Lire(); break;
        case EColonneResultat::Classe:
          if (TableClasse().Existe(l.Classe)) texte = CopieArticle<TArticleClasse>(TableClasse(), l.Classe).Nom.Lire();
          break;
        case EColonneResultat::DateDeNaissance:
          if (l.DateDeNaissance > 0) {
            const std::string date = DateCourteVersTexte(l.DateDeNaissance);  // dd/mm/yyyy
            texte = date.size() == 10 ? date.substr(0, 6) + date.substr(8) : date;
          }
          break;
        case EColonneResultat::Redoublant: texte = l.Redoublant ? "R" : ""; break;
        case EColonneResultat::Absences: texte = NombreResultat(l.DemiJourneesAbsence); break;
        case EColonneResultat::Retards: texte = NombreResultat(l.Retards); break;
        case EColonneResultat::Rang: texte = NombreResultat(l.Rang); break;
        case EColonneResultat::MoyenneGenerale: texte = NoteVersChaine(l.MoyenneGenerale, false, true); break;
      }
    } else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom, &place))
      texte = TexteValeurResultat(DonnerValeurResultat(ligne, place), c->OptionDuService != 0);
  }

 private:
  const TypeDonneesResultat& d_;
};

// The averages list: the class average, the median, the highest and the lowest of each column.
// With `groupes`, the one line of the group averages of the group services.
class TGestionMoyennesResultat : public TGestionAffichageEnMemoire {
 public:
  TGestionMoyennesResultat(const TypeDonneesResultat& d, std::vector<std::string> colonnes, bool groupes)
      : TGestionAffichageEnMemoire(std::move(colonnes)), d_(d), groupes_(groupes) {}
  void CompterLignes() override { NombreLignes = d_.Lignes.empty() ? 0 : (d_.Simulation || groupes_ ? 1 : 4); }
  void DonnerTitreColonne(const std::string&, std::string& texte) override { texte.clear(); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (groupes_) {
      if (position != 1) return;
      if (EstColonneFixeResultat(d_, nom, EColonneResultat::Nom))
        texte = Cp1252Resultat(TexteResultat("EcnAffResultatGroupeClasseMoyenneMoyenneGroupe", "Moyenne du groupe"));
      else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom))
        texte = TexteValeurResultat(c->MoyenneDuGroupe, c->OptionDuService != 0);
      return;
    }
    if (EstColonneFixeResultat(d_, nom, EColonneResultat::Nom)) {
      static const char* const cles[4][2] = {{"EcnAffResultatGroupeClasseMoyenneMoyenneClasse", "Moyenne de la classe"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteMediane", "Note m\xC3\xA9" "diane :"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteHaute", "Note la plus haute :"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteBasse", "Note la plus basse :"}};
      if (position >= 1 && position <= 4) texte = Cp1252Resultat(TexteResultat(cles[position - 1][0], cles[position - 1][1]));
      return;
    }
    if (EstColonneFixeResultat(d_, nom, EColonneResultat::MoyenneGenerale)) {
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
  bool groupes_;
};

std::vector<std::string> NomsColonnesResultat(std::size_t fixes, std::size_t services) {
  std::vector<std::string> noms;
  for (std::size_t i = 1; i <= fixes + services; ++i) noms.push_back(std::to_string(i));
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
  ListeMoyennesDesGroupes = &ControleFiche<TLumStringList>(*this, "ListeMoyennesDesGroupes");
  CmdOptionSousService = &ControleFiche<TLumSpeedButton>(*this, "CmdOptionSousService");
  DonneesResultat = &Donnees;
  ContexteServicesResultat = &Donnees.Services;
  FicheAffichageResultatGroupeClasseMoyenne = this;
  ActualiserResultats(GENRE_RESULTAT_CLASSES, {}, false);
}

TFicheAffichageResultatGroupeClasseMoyenne::~TFicheAffichageResultatGroupeClasseMoyenne() {
  ListeEleves->SupprimerColonnes();
  ListeMoyennes->SupprimerColonnes();
  ListeMoyennesDesGroupes->SupprimerColonnes();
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
  ListeMoyennesDesGroupes->SupprimerColonnes();
  // The leading columns: the name, the class of a group's students, the optional columns of a
  // single class or group outside simulation, the general average.
  const bool seul = Donnees.ModeEleves != 0 && selection_.size() == 1;
  Donnees.ColonnesFixes = {EColonneResultat::Nom};
  if (seul && Donnees.GenreListe == GENRE_RESULTAT_GROUPES) Donnees.ColonnesFixes.push_back(EColonneResultat::Classe);
  if (seul && !Donnees.Simulation) {
    const std::pair<bool, EColonneResultat> optionnelles[] = {
        {AvecDateDeNaissance, EColonneResultat::DateDeNaissance}, {AvecRedoublant, EColonneResultat::Redoublant},
        {AvecAbsences, EColonneResultat::Absences}, {AvecRetards, EColonneResultat::Retards},
        {AvecRang, EColonneResultat::Rang}};
    for (const auto& [avec, colonne] : optionnelles)
      if (avec) Donnees.ColonnesFixes.push_back(colonne);
  }
  Donnees.ColonnesFixes.push_back(EColonneResultat::MoyenneGenerale);
  const std::size_t fixes = Donnees.ColonnesFixes.size();
  gestionEleves_ = std::make_unique<TGestionElevesResultat>(Donnees, NomsColonnesResultat(fixes, services));
  gestionMoyennes_ = std::make_unique<TGestionMoyennesResultat>(Donnees, NomsColonnesResultat(fixes, services), false);
  gestionGroupes_ = std::make_unique<TGestionMoyennesResultat>(Donnees, NomsColonnesResultat(fixes, services), true);
  std::vector<TColonneTexte> colonnes;
  for (std::size_t i = 0; i < fixes + services; ++i) {
    TColonneTexte c{std::to_string(i + 1), LARGEUR_SERVICE_RESULTAT, "", ""};
    if (i < fixes) c.Largeur = DonnerColonneFixeResultat(Donnees.ColonnesFixes[i]).Largeur;
    if (i > 0) c.AlignementTitre = c.AlignementCellule = DT_CENTER;
    colonnes.push_back(c);
  }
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
    if (EstColonneFixeResultat(d, colonne, EColonneResultat::Nom)) {
      canvas.Brush.Color = clBtnFace;
      canvas.Font.Style = fsBold;
    } else if (EstColonneFixeResultat(d, colonne, EColonneResultat::MoyenneGenerale)) {
      canvas.Brush.Color = FOND_FIXE_RESULTAT;
      canvas.Font.Style = fsBold;
      if (d.Simulation) {
        const uint32_t c = DonnerCouleurEcartZelmark(d.Lignes[ligne].MoyenneGenerale, d.Lignes[ligne].MoyenneZelmark);
        canvas.Font.Color = static_cast<TColor>(c);
      }
    } else if (ColonneFixeResultat(d, colonne) != nullptr) {
      canvas.Brush.Color = FOND_FIXE_RESULTAT;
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
  ListeEleves->SetFixedCols(std::min<int32_t>(static_cast<int32_t>(fixes), ListeEleves->ColCount()));
  gestionEleves_->CompterLignes();
  ActualiserLignesTexte(*ListeEleves, *gestionEleves_);
  TOptionsColonnesTexte moyennes;
  moyennes.PreparerCellule = [&d](TCanvas& canvas, const std::string& colonne, uint32_t) {
    const bool fixe = ColonneFixeResultat(d, colonne) != nullptr;
    canvas.Brush.Color = fixe ? TColor(0xDFBFFF) : FOND_MOYENNES_RESULTAT;  // RGB(255,191,223)
    canvas.Font.Color = fixe ? clRed : clBlack;
    if (const TypeServiceResultat* s = ColonneServiceResultat(d, colonne))
      canvas.Font.Style = s->EnteteDeRegroupement || s->Principal ? TFontStyles(fsBold)
                          : s->PositionSousMatiere != 0           ? TFontStyles(fsItalic)
                                                                  : TFontStyles(0);
  };
  DeclarerColonnesTexte(*ListeMoyennes, *gestionMoyennes_, colonnes, moyennes);
  ListeMoyennes->SetFixedRows(0);
  DeclarerColonnesTexte(*ListeMoyennesDesGroupes, *gestionGroupes_, colonnes, moyennes);
  ListeMoyennesDesGroupes->SetFixedRows(0);
  gestionGroupes_->CompterLignes();
  ActualiserLignesTexte(*ListeMoyennesDesGroupes, *gestionGroupes_);
  // The group averages: for the classes of the profile panel outside the year, when a column is
  // a group service whose group spans several classes.
  ListeMoyennesDesGroupes->SetVisible(services > 0 && GenreSelectionPeriode() > 1 && Donnees.GenreListe == GENRE_RESULTAT_CLASSES &&
                                      CrochetsResultats().ProfilClasseActif && CrochetsResultats().ProfilClasseActif() &&
                                      ExisteServiceGroupeMultiClasses());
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

std::string TFicheAffichageResultatGroupeClasseMoyenne::TexteMoyenneGroupe(const std::string& colonne) const {
  std::string t;
  if (gestionGroupes_) gestionGroupes_->DonnerTexteCelluleAPosition(colonne, 1, t);
  return t;
}

void TFicheAffichageResultatGroupeClasseMoyenne::CmdOptionSousServiceClick(TComponent*) {
  Donnees.Services.AvecSousServices = !Donnees.Services.AvecSousServices;
  const std::vector<uint32_t> selection = selection_;
  ActualiserResultats(Donnees.GenreListe, selection, Donnees.Simulation);
}

}  // namespace korvale
