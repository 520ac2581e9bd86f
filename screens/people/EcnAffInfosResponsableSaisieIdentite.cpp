#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

std::string CodeSconetEnAttente, LibelleCourtEnAttente;

namespace {

// How the list of a value table marks the values compatible with the given one.
enum class TMarquageResp : uint8_t { Aucun, Couleur, Gras };

// One value table as its list sees it; the three lists are this description run over a table.
struct TListeValeursResp {
  TTableDomaine& (*Table)();
  int32_t LongueurCode;
  const char *CleTitre, *DefautTitre, *CleRefus, *DefautRefus;
  TMarquageResp Marquage;
  bool (*ModifierCode)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*ModifierCourt)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*ModifierLong)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  // Creates the value from its label and the pending code and short label.
  bool (*Creer)(const std::string& libelle);
  bool (*EstUtilisee)();
  bool (*Supprimer)(bool, uint8_t, IPtr<IResultatParCode>*);
  std::string (*Champ)(int colonne);  // of the current record: 0 code, 1 short label, 2 label
};

template <class A>
std::string ChampRespDe(TTableDomaine& (*table)(), int colonne) {
  const A& a = *reinterpret_cast<const A*>(table().Article());
  return colonne == 0 ? a.CodeSconet.Lire() : colonne == 1 ? a.LibelleCourt.Lire() : a.LibelleLong.Lire();
}

// Each creation sets what its order does not take in a second order, on the new record; a
// pending value left empty needs none (a new record's fields are empty).
bool EcrireSiDonne(bool (*modifier)(std::string_view, uint8_t, IPtr<IResultatParCode>*), const std::string& texte) {
  return texte.empty() || modifier(texte, 0, nullptr);
}
bool CreerSituationResp(const std::string& libelle) {
  return CreerSituation(libelle, LibelleCourtEnAttente) &&
         EcrireSiDonne(ModifierCodeSconetSituation, CodeSconetEnAttente);
}
bool CreerProfessionResp(const std::string& libelle) {
  return CreerProfession(libelle, CodeSconetEnAttente) &&
         EcrireSiDonne(ModifierLibelleCourtProfession, LibelleCourtEnAttente);
}
bool CreerLienParenteResp(const std::string& libelle) {
  return CreerLienParente(libelle) && EcrireSiDonne(ModifierCodeSconetLienParente, CodeSconetEnAttente) &&
         EcrireSiDonne(ModifierLibelleCourtLienParente, LibelleCourtEnAttente);
}

const TListeValeursResp ListeSituationsResp{
    TableSituation, 1,
    "KorAffInfosEleveRespSelectionSituation", "S\xE9lection d'une situation",
    "KorConstSituationDejaDansListe", "Cette situation est d\xE9j\xE0 dans la liste.",
    TMarquageResp::Couleur,
    ModifierCodeSconetSituation, ModifierLibelleCourtSituation, ModifierLibelleLongSituation, CreerSituationResp,
    EstSituationUtilisee, SupprimerSituation,
    [](int c) { return ChampRespDe<TArticleSituation>(TableSituation, c); }};
const TListeValeursResp ListeProfessionsResp{
    TableProfession, 2,
    "KorAffInfosEleveRespSelectionProfession", "S\xE9lection d'une profession",
    "KorConstProfessionDejaDansListe", "Cette profession est d\xE9j\xE0 dans la liste.",
    TMarquageResp::Gras,
    ModifierCodeSconetProfession, ModifierLibelleCourtProfession, ModifierLibelleLongProfession, CreerProfessionResp,
    EstProfessionUtilisee, SupprimerProfession,
    [](int c) { return ChampRespDe<TArticleProfession>(TableProfession, c); }};
const TListeValeursResp ListeLiensParenteResp{
    TableLienParente, 1,
    "KorAffInfosEleveRespSelectionLienParente", "S\xE9lection d'un lien de parent\xE9",
    "KorConstLienParenteDejaDansListe", "Ce lien de parent\xE9 est d\xE9j\xE0 dans la liste.",
    TMarquageResp::Aucun,
    ModifierCodeSconetLienParente, ModifierLibelleCourtLienParente, ModifierLibelleLongLienParente,
    CreerLienParenteResp, EstLienParenteCourantUtilise, SupprimerLienParente,
    [](int c) { return ChampRespDe<TArticleLienParente>(TableLienParente, c); }};

// The values compatible with the given profession or situation, while its list shows.
std::vector<uint32_t> CompatiblesResp;

int32_t NombreValeursResp(const TListeValeursResp& d) {
  return d.Table().Xi() ? static_cast<int32_t>(d.Table().Nombre()) : 0;
}
bool PositionnerValeurResp(const TListeValeursResp& d, int32_t ligne) {
  return d.Table().Xi() && ligne >= 1 && PositionnerXi(d.Table().Xi(), 2, static_cast<uint32_t>(ligne));
}

void ActualiserLignesResp(const TListeValeursResp& d) {
  if (FicheListeSelection == nullptr) return;
  FicheListeSelection->NombreLignes = NombreValeursResp(d);
  FicheListeSelection->Liste().DefinirNombreLignes(FicheListeSelection->NombreLignes, 1, 0);
  FicheListeSelection->Liste().InvaliderListe();
}

void RefuserResp(const TListeValeursResp& d) {
  Bip();
  AfficherMessage(true, TraduireCleOuDefaut(d.CleRefus, d.DefautRefus), "", kmInformation, bmOk);
}

void SaisirCelluleResp(const TListeValeursResp& d, int colonne, TLumStringList* Liste, int32_t Col, int32_t Row,
                       TypeToucheDeValidation& Touche, bool& Continuer) {
  Continuer = false;
  const bool creation = Liste->ModeAction() == ModeCreation;
  std::string texte;
  if (!creation) {
    if (!PositionnerValeurResp(d, Row - Liste->FixedRows() + 1)) return;
    texte = PageDeCodeVersUTF8(d.Champ(colonne), kPageDeCode1252);
  }
  const int32_t longueur = colonne == 0 ? d.LongueurCode : colonne == 1 ? 10 : 40;
  bool valide;
  {
    TGardeSaisieListeSelection garde;
    valide = SaisirTexteDansCellule(Liste, TypeDonneeTexte, Col, Row, longueur, !creation, false, nullptr, Touche,
                                    texte);
  }
  if (colonne == 2 && texte.empty()) valide = false;
  if (!valide) return;
  // The entry edits UTF-8; the tables hold Windows-1252.
  texte = UTF8VersPageDeCode(texte, kPageDeCode1252);
  if (!creation) {
    const auto modifier = colonne == 0 ? d.ModifierCode : colonne == 1 ? d.ModifierCourt : d.ModifierLong;
    if (!modifier(texte, 0, nullptr)) RefuserResp(d);
  } else if (colonne < 2) {
    // The code and the short label wait for the label; only Enter keeps them and moves on.
    if (Touche != tvRetour) return;
    (colonne == 0 ? CodeSconetEnAttente : LibelleCourtEnAttente) = texte;
    Continuer = true;
    Liste->InvaliderLigne(Row);
    return;
  } else if (!d.Creer(texte)) {
    RefuserResp(d);
  }
  if (colonne == 2) {
    CodeSconetEnAttente.clear();
    LibelleCourtEnAttente.clear();
  }
  ActualiserLignesResp(d);
}

void SupprimerValeurResp(const TListeValeursResp& d) {
  if (!d.Table().Xi() || d.Table().NumeroCourant() == 0) return;
  if (d.EstUtilisee()) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("KorAffInfosEleveRespSupImp", "Suppression impossible : cette valeur est utilis\xE9" "e."),
                    "", kmInformation, bmOk);
  } else {
    d.Supprimer(false, 0, nullptr);
  }
  ActualiserLignesResp(d);
}

// A value row: compatible values marked while the given value has some.
TPeintreColonne PeintreValeurResp(const TListeValeursResp& d, int colonne) {
  const TPeintreColonne texte = PeintreTexteListeSelection([&d, colonne] {
    return d.Table().Xi() ? d.Champ(colonne) : std::string();
  });
  return [&d, texte](TLumStringList* l, int32_t c, int32_t r, TRect& rect, TListLumDrawState etat) {
    if (d.Marquage != TMarquageResp::Aucun && !CompatiblesResp.empty() && d.Table().Xi()) {
      const bool compatible =
          std::find(CompatiblesResp.begin(), CompatiblesResp.end(), d.Table().NumeroCourant()) != CompatiblesResp.end();
      TCanvas& canvas = l->Canvas();
      if (d.Marquage == TMarquageResp::Couleur) canvas.Font.Color = compatible ? clBlack : clGray;
      else canvas.Font.Style = compatible ? canvas.Font.Style | fsBold : canvas.Font.Style & ~fsBold;
    }
    texte(l, c, r, rect, etat);
  };
}

// The creation row: the pending code and short label, then "KorConstNouveau", in bold navy.
TPeintreColonne PeintreCreationResp(int colonne) {
  return [colonne](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = c.Font.Style | fsBold;
    c.Font.Color = clNavy;
    c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
    const std::string texte = colonne == 0   ? CodeSconetEnAttente
                              : colonne == 1 ? LibelleCourtEnAttente
                                             : TraduireCleOuDefaut("KorConstNouveau", "Nouveau");
    DessinerTexteCellule(c, r, 2, 2, PageDeCodeVersUTF8(texte, kPageDeCode1252), DT_LEFT | DT_SINGLELINE);
  };
}

void RemplirListeResp(const TListeValeursResp& d) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  // A value row is edited in place (double click), the creation row creates.
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  l.SupprimerColonnes();
  const struct {
    const char *Nom, *Cle, *Titre;
    int32_t Largeur;
  } colonnes[] = {{"1", "KorConstCode", "Code", 50},
                  {"2", "KorConstLibelleCourt", "Libell\xE9 court", 120},
                  {"3", "KorConstLibelle", "Libell\xE9", 200}};
  for (int colonne = 0; colonne < 3; ++colonne)
    l.AjouterColonne(colonnes[colonne].Nom, colonnes[colonne].Largeur,
                     PeintreTitreListeSelection(colonnes[colonne].Cle, colonnes[colonne].Titre),
                     PeintreCreationResp(colonne), PeintreValeurResp(d, colonne),
                     [&d, colonne](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                   bool& continuer) { SaisirCelluleResp(d, colonne, liste, col, row, touche, continuer); },
                     "");
  f.AccederPremier = [&d](TLumStringList* liste, TListCoord c) {
    return PositionnerValeurResp(d, c.Y - liste->FixedRows() + 1);
  };
  f.Avancer = [&d](TLumStringList*, TListCoord) { return d.Table().Xi() && LireSuivantXi(d.Table().Xi(), 2); };
  f.Selection = [&d](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() > 0) PositionnerValeurResp(d, liste->DonnerLigneSelectionnee(1));
  };
  f.Suppression = [&d](TLumStringList*) { SupprimerValeurResp(d); };
  f.InfoFantome = [&d](TLumStringList*, int32_t, int32_t) { return d.Table().Xi() ? d.Champ(2) : std::string(); };
  f.SauverPositions = [](TLumStringList*) { EmpilerPositionsBase(); };
  f.RestaurerPositions = [](TLumStringList*) { DepilerPositionsBase(); };
  f.NombreLignes = NombreValeursResp(d);
}

bool ChoisirValeurResp(const TListeValeursResp& d, std::vector<uint32_t> compatibles) {
  CompatiblesResp = std::move(compatibles);
  const int32_t reponse = ChoisirDansListeSelection(
      {100, 100}, PageDeCodeVersUTF8(TraduireCleOuDefaut(d.CleTitre, d.DefautTitre), kPageDeCode1252), "",
      [&d] { RemplirListeResp(d); });
  CompatiblesResp.clear();
  return reponse == mrOk;
}

}  // namespace

bool ChoisirSituation(uint32_t Profession) {
  return ChoisirValeurResp(ListeSituationsResp,
                           Profession != 0 ? DonnerSituationsDeProfession(Profession) : std::vector<uint32_t>{});
}

bool ChoisirProfession(uint32_t Situation) {
  return ChoisirValeurResp(ListeProfessionsResp,
                           Situation != 0 ? DonnerProfessionsDeSituation(Situation) : std::vector<uint32_t>{});
}

bool ChoisirLienParente() { return ChoisirValeurResp(ListeLiensParenteResp, {}); }

}  // namespace korvale
