/*
 * Lets the user tick the vaccines, allergens or diet restrictions of a medical file in the
 * selection window, and answers which relations to create and which to delete.
 * `TGestionAffichageInfoMedicale` holds the ticks and the rules; `TFenetreInfosMedicales` connects
 * it to the global `FicheListeSelection` through callbacks that read the tables' current records.
 * Ticks stay in memory until the window is validated and are then compared with the relations
 * loaded at the start. Changes to the information itself (label, food flag, deletion) are carried
 * out while the window is open, so cancelling does not undo them.
 */
#include "screens/attendance/KorAffInfoMedicale.h"

#include <algorithm>
#include <cctype>

#include "database/xi/Xi.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

void MontrerReponseInfirmerie(const TReponseInfirmerie& r) {
  // Questions are not shown here, because they need an answer: they go through
  // `AccepterReponseInfirmerie`.
  if (r.Issue != TIssueEdition::Refuse) return;
  if (r.Bip) Bip();
  AfficherMessage(true, r.Message, "", kmInformation, bmOk);
}

bool AccepterReponseInfirmerie(const TReponseInfirmerie& r) {
  // Only a question answered yes gives true. A refusal is shown and counts as no, and other
  // outcomes give false in silence.
  if (r.Issue == TIssueEdition::Refuse) {
    MontrerReponseInfirmerie(r);
    return false;
  }
  return r.Issue == TIssueEdition::Question && AfficherMessage(true, r.Message, "", kmConfirmation, 3) == reponseOui;
}

TLumStringList& PreparerListeInfirmerie() {
  // The window must already exist, as the pointer is used unchecked. The old columns are removed
  // so that the caller can add its own to an empty list.
  TLumStringList& l = FicheListeSelection->Liste();
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  l.SetOptions(goFixedVertLine | goFixedHorzLine | goHorzLine | goRangeSelect);
  l.SupprimerColonnes();
  return l;
}

void AjusterColonneLibelleInfirmerie(TLumStringList& liste, int32_t largeur) {
  // The bars are brought up to date first, since the label's width depends on the vertical one:
  // with a bar 17 wide, 350 becomes 333. They are updated again afterwards because the new width
  // can change which bars are needed.
  liste.MettreAJourBarres();
  const TScrollStyle barres = liste.BarresVisibles();
  const bool verticale = barres == TScrollStyle::ssVertical || barres == TScrollStyle::ssBoth;
  liste.DefinirLargeurColonneParNom("1", largeur - (verticale ? GetSystemMetrics(SM_CXVSCROLL) : 0));
  liste.MettreAJourBarres();
}

namespace {

constexpr int32_t kLargeurLibelleInfo = 350;

TReponseInfirmerie Reponse(TIssueEdition issue, const char* cle, const char* defaut, bool bip = false) {
  return {issue, cle, TraduireCleOuDefaut(cle, defaut), bip};
}

TReponseInfirmerie InfoEnDouble(bool bip) {
  return Reponse(TIssueEdition::Refuse, "KorAffInfoMedicaleDejaDansListe", "Cette information est d\xE9j\xE0 dans la liste.",
                 bip);
}

// On success the information is left as the table's current record, which the callers then read or
// change. Those that must not disturb the caller's record hold a `TPosition` around the call.
bool PositionnerInfo(uint32_t info) {
  return info != 0 && TableInfoMedicale().Xi() && LireArticleXi(TableInfoMedicale().Xi(), info);
}

}  // namespace

TGestionAffichageInfoMedicale::TGestionAffichageInfoMedicale(uint32_t dossier, uint8_t genre)
    : Dossier(dossier), Genre(genre) {
  Charger();
}

void TGestionAffichageInfoMedicale::Charger() {
  InfosCochees.clear();
  Relations.clear();
  if (Dossier == 0 || !TableRelationDossierInfoMedical().Xi()) return;
  // Both lists are filled in step, but only `InfosCochees` follows the user's clicks. `Relations`
  // stays as loaded, and an index in one says nothing about the other once a tick has changed.
  ParcourirInfosMedicalesDeTypeDuDossier(Genre, Dossier, [this] {
    InfosCochees.push_back(TableInfoMedicale().NumeroCourant());
    Relations.push_back(TableRelationDossierInfoMedical().NumeroCourant());
    return false;
  });
}

bool TGestionAffichageInfoMedicale::EstCochee(uint32_t info) const {
  return std::find(InfosCochees.begin(), InfosCochees.end(), info) != InfosCochees.end();
}

void TGestionAffichageInfoMedicale::InverserCoche(uint32_t info) {
  const auto i = std::find(InfosCochees.begin(), InfosCochees.end(), info);
  if (i != InfosCochees.end())
    InfosCochees.erase(i);
  else
    InfosCochees.push_back(info);
}

void TGestionAffichageInfoMedicale::OublierInfo(uint32_t info) {
  // A tick left on a deleted information would later be answered as a relation to create.
  InfosCochees.erase(std::remove(InfosCochees.begin(), InfosCochees.end(), info), InfosCochees.end());
  InfoCourante = 0;
}

// Turns the ticks into differences. If the file had A and B and the user unticks B and ticks C,
// the relation to A uses up A's tick, the one to B goes to `RelationsASupprimer`, and
// `InfosCochees` is left with C alone. As the ticks are used up, this must run once, after the
// window has closed: a second run would put A's relation up for deletion too.
void TGestionAffichageInfoMedicale::CalculerModifications() {
  RelationsASupprimer.clear();
  TTableDomaine& t = TableRelationDossierInfoMedical();
  if (Dossier == 0 || Relations.empty() || !t.Xi()) return;
  TTableDomaine::TPosition position(t);
  for (uint32_t r : Relations) {
    // A ticked information whose relation has gone keeps its tick, and so is answered as one to
    // create.
    if (!LireArticleXi(t.Xi(), r)) continue;  // gone meanwhile
    const uint32_t info = RelationDossierInfoMedicalCourante().NumeroInfoMedicale;
    // Should two relations lead to the same ticked information, the first uses up the tick and the
    // second is put up for deletion.
    if (EstCochee(info))
      InfosCochees.erase(std::remove(InfosCochees.begin(), InfosCochees.end(), info), InfosCochees.end());
    else
      RelationsASupprimer.push_back(r);
  }
}

TReponseInfirmerie TGestionAffichageInfoMedicale::EnregistrerLibelle(bool creation, uint32_t info,
                                                                     const std::string& texte) {
  TTableDomaine::TPosition position(TableInfoMedicale());
  // The predefined test comes before the text is looked at: `EditerLibelle` passes an empty text
  // just to get this refusal.
  if (!creation) {
    if (!PositionnerInfo(info)) return {};
    if (EstInfoMedicaleParDefaut())
      return Reponse(TIssueEdition::Refuse, "KorAffInfoMedicaleInfoMedicaleModificationImpossible",
                     "Cette information ne peut pas \xEAtre modifi\xE9" "e.");
  }
  // The text is trimmed before it is cut, so leading blanks do not use up the allowed length. A
  // blank text changes nothing.
  const std::string libelle = TMethodesChaine::Rogner(texte).substr(0, LongueurLibelleInfoMedicale);
  if (libelle.empty()) return {};
  if (creation) {
    // A failed creation is reported as a duplicate, with a beep; a failed renaming gets the same
    // message without one.
    if (!CreerInfoMedicale(Genre, libelle, false, 0)) return InfoEnDouble(true);
    // Read while the new record is still current, before `position` goes out of scope.
    // `Actualiser` uses it to select the new row.
    InfoCourante = TableInfoMedicale().NumeroCourant();
    return ReponseFaite();
  }
  return ModifierLibelleInfoMedicale(libelle, 0) ? ReponseFaite() : InfoEnDouble(false);
}

// Only prepares the answer and deletes nothing: a predefined information is refused, an unused one
// gets the plain question, and one in use gets a question that says so. The deletion is left to
// `SupprimerConfirme`, once the user has agreed.
TReponseInfirmerie TGestionAffichageInfoMedicale::DemanderSuppression(uint32_t info) const {
  TTableDomaine::TPosition position(TableInfoMedicale());
  if (!PositionnerInfo(info)) return {};
  if (EstInfoMedicaleParDefaut())
    return Reponse(TIssueEdition::Refuse, "KorAffInfoMedicaleInfoMedicaleSuppressionImpossible",
                   "Cette information ne peut pas \xEAtre supprim\xE9" "e.");
  if (!EstInfoMedicaleUtilisee())
    return Reponse(TIssueEdition::Question, "KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?");
  // A vaccine is named as such; an allergen and a diet restriction share the allergen's wording.
  const std::string genre = Genre == INFO_MEDICALE_VACCINATION ? TraduireCleOuDefaut("KorAffInfoMedicaleVaccin", "ce vaccin")
                                                               : TraduireCleOuDefaut("KorAffInfoMedicaleAllergene", "cet allerg\xE8ne");
  return {TIssueEdition::Question, "KorAffInfoMedicaleUtiliseDansDossierMedicaleDUnEleve",
          TraduireFormat("KorAffInfoMedicaleUtiliseDansDossierMedicaleDUnEleve",
                         "Le dossier m\xE9" "dical d'au moins un \xE9l\xE8ve mentionne %s.", {genre}) +
              "\r\n" +
              TraduireCleOuDefaut("KorAffInfoMedicaleConfirmerSuppressionCetInfo",
                                  "Voulez-vous vraiment supprimer cette information ?")};
}

bool TGestionAffichageInfoMedicale::SupprimerConfirme(uint32_t info) {
  // The tick is forgotten only after the deletion has succeeded, so a failure leaves the ticks as
  // they were.
  if (!PositionnerInfo(info) || !SupprimerInfoMedicale(false, 0)) return false;
  OublierInfo(info);
  return true;
}

bool TGestionAffichageInfoMedicale::InverserAlimentaire(uint32_t info) {
  TTableDomaine::TPosition position(TableInfoMedicale());
  // The flag is inverted from the record just read: 0 becomes true, any other value false.
  return PositionnerInfo(info) && ModifierAlimentaireInfoMedicale(InfoMedicaleCourante().Alimentaire == 0, 0);
}

int32_t TGestionAffichageInfoMedicale::NombreInfos() const {
  return TableInfoMedicale().Xi() ? int32_t(CompterInfosMedicalesDeType(Genre)) : 0;
}

// Ranks count from 1 among the informations of this kind; 0 is answered for a rank with no record.
// `RangDeInfo` goes the other way.
uint32_t TGestionAffichageInfoMedicale::InfoDeRang(int32_t rang) const {
  if (rang < 1 || !TableInfoMedicale().Xi()) return 0;
  TTableDomaine::TPosition position(TableInfoMedicale());
  return PositionnerInfoMedicaleDeType(Genre, uint32_t(rang)) ? TableInfoMedicale().NumeroCourant() : 0;
}

int32_t TGestionAffichageInfoMedicale::RangDeInfo(uint32_t info) const {
  if (info == 0 || !TableInfoMedicale().Xi()) return 0;
  TTableDomaine::TPosition position(TableInfoMedicale());
  int32_t n = 0, rang = 0;
  ParcourirInfosMedicalesDeType(Genre, [&] {
    ++n;
    if (TableInfoMedicale().NumeroCourant() == info) rang = n;
    // The walk stops at the first match. An information not met leaves the rank at 0, which
    // `Actualiser` takes as no row to select.
    return rang != 0;
  });
  return rang;
}

// ---------------------------------------------------------------- the window

namespace {

// The food-allergy picture: a plate with a fork beside it, drawn centred in the cell.
void DessinerRepas(TCanvas& c, const TRect& r) {
  // All strokes are offsets from the cell's centre, from 7 left to 9 right and from 6 above to 7
  // below, so the size does not follow the cell.
  const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  c.Pen.Width = 1;
  c.Pen.Color = TColor(0x404040);
  c.Brush.Color = clWhite;
  c.Ellipse(cx - 3, cy - 6, cx + 9, cy + 6);
  c.Ellipse(cx, cy - 3, cx + 6, cy + 3);
  c.MoveTo(cx - 7, cy - 6);
  c.LineTo(cx - 7, cy - 2);
  c.MoveTo(cx - 5, cy - 6);
  c.LineTo(cx - 5, cy + 7);
  c.MoveTo(cx - 3, cy - 6);
  c.LineTo(cx - 3, cy - 2);
  c.MoveTo(cx - 7, cy - 2);
  c.LineTo(cx - 2, cy - 2);
}

class TFenetreInfosMedicales {
 public:
  explicit TFenetreInfosMedicales(TGestionAffichageInfoMedicale& g) : g_(g) {}

  // Sets up columns and callbacks. The cell painters get no record: they read the table's current
  // one, which `AccederPremier` sets for the first row drawn and `Avancer` moves down row by row.
  void Initialiser() {
    TFicheListeSelection& f = *FicheListeSelection;
    TLumStringList& l = PreparerListeInfirmerie();
    l.AjouterColonne(
        "Select", 40,
        [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), 0);
        },
        nullptr,
        [this](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          if (g_.EstCochee(TableInfoMedicale().NumeroCourant()))
            DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), 0);
        },
        [this](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
          // On the creation row the entry goes on to the label.
          continuer = liste->ModeAction() == ModeCreation;
          if (continuer) return;
          // A row without a record gives 0 and is ignored. The click changes the tick in memory
          // only.
          if (const uint32_t info = InfoDeLigne(liste, row)) g_.InverserCoche(info);
          liste->InvaliderListe();
        },
        "");
    l.AjouterColonne(
        "1", kLargeurLibelleInfo, PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"),
        PeintreCreationListeSelection(),
        [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
          // Predefined labels get a grey ground, except on a selected row, which keeps its own
          // colour.
          if (!(etat & gdSelected) && EstInfoMedicaleParDefaut()) liste->Canvas().Brush.Color = RGB(225, 225, 225);
          DessinerTexteCellule(liste->Canvas(), r, 2, 2, TexteBaseVersEcran(DonnerLibelleInfoMedicale()),
                               DT_LEFT | DT_SINGLELINE);
        },
        [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
          EditerLibelle(liste, col, row, touche, continuer);
        },
        "");
    // Only allergies carry the food flag, so the column is left out for the other kinds.
    if (g_.Genre == INFO_MEDICALE_ALLERGIE)
      l.AjouterColonne(
          "3", 57, PeintreTitreListeSelection("KorAffInfoMedicaleAlimentaire", "Alim."), nullptr,
          [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
            if (InfoMedicaleCourante().Alimentaire) DessinerRepas(liste->Canvas(), r);
          },
          [this](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
            continuer = false;
            if (liste->ModeAction() == ModeCreation) return;
            if (const uint32_t info = InfoDeLigne(liste, row)) g_.InverserAlimentaire(info);
            liste->InvaliderListe();
          },
          TraduireCleOuDefaut("KorAffInfoMedicaleAllergiesAlimentaires", "Allergies alimentaires"));
    f.AccederPremier = [this](TLumStringList* liste, TListCoord c) {
      // With one fixed row, grid row 1 gives rank 1 - 1 + 1 = 1, the first information.
      return PositionnerInfoMedicaleDeType(g_.Genre, uint32_t(c.Y - liste->FixedRows() + 1));
    };
    f.Avancer = [](TLumStringList*, TListCoord) { return LireInfoMedicaleSuivante(); };
    f.SauverPositions = [](TLumStringList*) {
      // Drawing moves the current records, so both tables' positions are pushed here and popped in
      // the reverse order by `RestaurerPositions`.
      EmpilerPositionXi(TableInfoMedicale().Xi());
      EmpilerPositionXi(TableRelationDossierInfoMedical().Xi());
    };
    f.RestaurerPositions = [](TLumStringList*) {
      DepilerPositionXi(TableRelationDossierInfoMedical().Xi());
      DepilerPositionXi(TableInfoMedicale().Xi());
    };
    // "Valider" stays on whatever is selected: the ticks are the answer.
    f.Selection = [this](TLumStringList* liste) {
      // Kept as a record number rather than a row, so the selection can be found again after rows
      // have been added or removed.
      g_.InfoCourante = liste->DonnerNombreLignesSelectionnees() > 0 ? g_.InfoDeRang(liste->DonnerLigneSelectionnee(1)) : 0;
      FicheListeSelection->BtnValider->SetEnabled(true);
      AjusterColonneLibelleInfirmerie(*liste, kLargeurLibelleInfo);
    };
    f.Suppression = [this](TLumStringList* liste) {
      if (liste->DonnerNombreLignesSelectionnees() == 0) return;
      const uint32_t info = g_.InfoDeRang(liste->DonnerLigneSelectionnee(1));
      // Refusals and questions are both shown by `AccepterReponseInfirmerie`; anything but a yes
      // ends here with the list untouched.
      if (info == 0 || !AccepterReponseInfirmerie(g_.DemanderSuppression(info))) return;
      g_.SupprimerConfirme(info);
      Actualiser();
    };
    f.InfoFantome = [this](TLumStringList*, int32_t, int32_t) {
      return g_.InfoCourante != 0 ? DonnerLibelleInfoMedicaleDeReference(g_.InfoCourante) : std::string();
    };
    f.NombreLignes = g_.NombreInfos();
  }

  // After a change: the row count, the current information's row selected again, "Valider" on.
  void Actualiser() {
    if (FicheListeSelection == nullptr) return;
    TFicheListeSelection& f = *FicheListeSelection;
    TLumStringList& l = f.Liste();
    f.NombreLignes = g_.NombreInfos();
    // The selection is cleared before the row count changes, because the old row numbers may no
    // longer stand for the same records. The rank is then looked up afresh from `InfoCourante`,
    // and after a deletion that is 0, so no row is selected.
    l.ViderSelection();
    l.DefinirNombreLignes(f.NombreLignes, 1, 0);
    const int32_t rang = g_.RangDeInfo(g_.InfoCourante);
    if (rang > 0 && l.AjouterLigneSelectionnee(rang)) l.NotifierSelection();
    f.BtnValider->SetEnabled(true);
    AjusterColonneLibelleInfirmerie(l, kLargeurLibelleInfo);
    l.InvaliderListe();
  }

 private:
  uint32_t InfoDeLigne(TLumStringList* liste, int32_t row) const { return g_.InfoDeRang(row - liste->FixedRows() + 1); }

  void EditerLibelle(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
    continuer = false;
    const bool creation = liste->ModeAction() == ModeCreation;
    const uint32_t info = creation ? 0 : InfoDeLigne(liste, row);
    if (!creation) {
      if (info == 0) return;
      // A predefined information keeps its label: the entry does not open.
      TTableDomaine::TPosition position(TableInfoMedicale());
      if (PositionnerInfo(info) && EstInfoMedicaleParDefaut()) {
        MontrerReponseInfirmerie(g_.EnregistrerLibelle(false, info, ""));
        return;
      }
    }
    std::string texte = creation ? std::string() : DonnerLibelleInfoMedicaleDeReference(info);
    bool valide = false;
    {
      // The guard covers the in-cell entry alone: its block ends before a message is shown or the
      // list refreshed.
      TGardeSaisieListeSelection garde;
      valide = SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, int32_t(LongueurLibelleInfoMedicale), true,
                                      false, nullptr, touche, texte);
    }
    // An abandoned entry leaves the record and the list as they were. A refused one still goes on
    // to the refresh below.
    if (!valide) return;
    MontrerReponseInfirmerie(g_.EnregistrerLibelle(creation, info, texte));
    Actualiser();
  }

  // A reference only: the object must outlive the window's callbacks, which reach it through this
  // class.
  TGestionAffichageInfoMedicale& g_;
};

}  // namespace

std::vector<uint32_t> DonnerInfosMedicalesParLibelle(uint8_t genre, uint32_t dossier) {
  std::vector<std::pair<std::string, uint32_t>> lignes;
  ParcourirInfosMedicalesDeTypeDuDossier(genre, dossier, [&] {
    // The sort key is the first 40 characters in lower case, so "BCG" and "bcg" compare equal. The
    // pairs are sorted whole, so equal keys fall back to the record number.
    std::string cle = DonnerLibelleInfoMedicale().substr(0, 40);
    for (char& c : cle) c = char(std::tolower(static_cast<unsigned char>(c)));
    lignes.push_back({cle, TableInfoMedicale().NumeroCourant()});
    return false;
  });
  std::stable_sort(lignes.begin(), lignes.end());
  std::vector<uint32_t> infos;
  for (const auto& l : lignes) infos.push_back(l.second);
  return infos;
}

bool ChoisirInfosMedicales(TPoint Point, uint32_t Dossier, uint8_t Genre, std::vector<uint32_t>& ACreer,
                           std::vector<uint32_t>& ASupprimer) {
  static const struct {
    const char *Cle, *Defaut;
  } titres[] = {{"KorAffInfoMedicaleSelectionVaccin", "Vaccins"},
                {"KorAffInfoMedicaleSelectionAllergenes", "Allerg\xE8nes"},
                {"KorAffInfoMedicaleSelectionRestrictions", "Restrictions alimentaires"}};
  // Cleared before any early return, so a cancelled window or an unknown kind leaves both lists
  // empty.
  ACreer.clear();
  ASupprimer.clear();
  // `Genre` is the index into `titres`, so this test must come before its use below, and the
  // titles must keep the order of the kinds' constants.
  if (Genre > INFO_MEDICALE_RESTRICTION) return false;
  // Both objects live on the stack through the modal call, and `fenetre` refers to `g`, so `g` is
  // declared first.
  TGestionAffichageInfoMedicale g(Dossier, Genre);
  TFenetreInfosMedicales fenetre(g);
  const int32_t resultat = ChoisirDansListeSelection(
      Point, TexteCleVersEcran(titres[Genre].Cle, titres[Genre].Defaut), "", [&fenetre] { fenetre.Initialiser(); }, {},
      {}, poDesigned);
  if (resultat != mrOk) return false;
  g.CalculerModifications();
  // After `CalculerModifications` only the ticks without a relation remain. With file 0 nothing
  // was loaded or compared, so every tick is answered as one to create.
  ACreer = g.InfosCochees;
  ASupprimer = g.RelationsASupprimer;
  return true;
}

bool ChoisirVaccins(TPoint Point, uint32_t Dossier, std::vector<uint32_t>& ACreer, std::vector<uint32_t>& ASupprimer) {
  return ChoisirInfosMedicales(Point, Dossier, INFO_MEDICALE_VACCINATION, ACreer, ASupprimer);
}
bool ChoisirAllergenes(TPoint Point, uint32_t Dossier, std::vector<uint32_t>& ACreer, std::vector<uint32_t>& ASupprimer) {
  return ChoisirInfosMedicales(Point, Dossier, INFO_MEDICALE_ALLERGIE, ACreer, ASupprimer);
}
bool ChoisirRestrictions(TPoint Point, uint32_t Dossier, std::vector<uint32_t>& ACreer,
                         std::vector<uint32_t>& ASupprimer) {
  return ChoisirInfosMedicales(Point, Dossier, INFO_MEDICALE_RESTRICTION, ACreer, ASupprimer);
}

}  // namespace korvale
