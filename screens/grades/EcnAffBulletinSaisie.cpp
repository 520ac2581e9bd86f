/*
 * Lets a teacher type, choose or delete the appreciations shown on the report card, and runs the
 * spelling pass over them. An entry first collects the facts that may refuse it, finds the stored
 * record, gets a text from a choice list, the assistant or an in-place field, then searches again
 * before it writes, because the write functions take no key and act on the current record. Most
 * entries end by reading the card again. The spelling pass builds a list of texts with the
 * functions that read, place and store them, and ParcourirCorrection plays them in order.
 */
#include "screens/grades/EcnAffBulletinSaisie.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/grades/EcnAffReleve.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/KorAffBulletin.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorAffSaisieAppreciationBulletin.h"
#include "screens/grades/KorAffichageServices.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"
#include "toolkit/ui/BackendFenetres.h"
#include "users/DroitsSession.h"

#include "screens/grades/EcnAffBulletin.h"

namespace korvale {

// ---------------------------------------------------------------- appreciation entry

namespace {

// Closure is asked for the selected period and the given class together; a value other than 0
// counts as closed.
bool PeriodeFermeeALaSaisie(uint32_t classe) {
  return DonnerClotureAppreciationsPeriodeDeClasse(PeriodeSelectionnee(), classe) != 0;
}

// The refusals in their order: a silent one, or a beep and the closure message. True: refused.
bool RefuserSaisie(const TFaitsSaisieAppreciation& f) {
  // A silent refusal returns at once, while a closed period leaves the switch to reach the beep
  // and the message below.
  switch (DeciderRefusSaisieAppreciation(f)) {
    case TRefusSaisie::Aucun: return false;
    case TRefusSaisie::Silencieux: return true;
    case TRefusSaisie::PeriodeFermee: break;
  }
  Bip();
  // TexteCleVersEcran gives screen text, and the message box is given base text here, hence the
  // conversion back.
  AfficherMessage(true,
                  TexteEcranVersBase(TexteCleVersEcran("EcnAffBulletinSaisieImpossible", "La saisie des appr\xE9" "ciations est ferm\xE9" "e pour cette p\xE9riode.")),
                  "", kmInformation, bmOk);
  return true;
}

// What a validated text does to the appreciation found current (or not); false when the creation
// failed.
bool EcrireAppreciation(bool existe, const std::string& texte, const std::function<bool()>& creer) {
  // Modifier and Supprimer act on the current record, so the caller must search for it just before
  // and pass that search's answer as `existe`. Only a creation can report a failure; the other
  // cases return true.
  switch (DeciderEcritureAppreciation(existe, texte)) {
    case TEcritureAppreciation::Rien: return true;
    case TEcritureAppreciation::Creer: return creer();
    case TEcritureAppreciation::Modifier: ModifierTexteAppreciation(texte); return true;
    case TEcritureAppreciation::Supprimer: SupprimerAppreciation(); return true;
  }
  return true;
}

// The assistant serves the student card when the option is on; false with `texte` untouched
// when the user switches to typing, cancels (`annule`) or it is not used. While it is open the
// cell it enters is painted yellow.
bool TexteParAssistant(TFicheAffichageBulletin& f, TLumStringList* liste, int32_t col, int32_t row, int32_t genre,
                       bool carteEleve, std::string& texte, bool& annule) {
  annule = false;
  // A false result has two meanings, told apart by `annule`: when it is set the caller drops the
  // entry, otherwise the caller opens the typing field. A class card goes straight to typing.
  if (!carteEleve || !AvecAssistantSaisieBulletin() || AssistantAppreciationsDesactive()) return false;
  return ChoisirAppreciationDansCellule({f.ListeSaisie, f.RectangleSaisie}, liste, col, row, genre, texte, annule);
}

// An entry typed in place goes on to the next cell when it ended by a key (not by leaving the
// field); one chosen in the assistant does not.
bool ContinuerApresSaisie(bool parAssistant, TypeToucheDeValidation touche) {
  return !parAssistant && touche != tvAucune;
}

}  // namespace

// Collects the facts without judging them, which RefuserSaisie does. Teacher number 0 means nobody
// is connected, and the main teacher question is then not asked. The general lists pass -1 as
// their line and count as authorised, while a grid line outside the content counts as not
// authorised.
TFaitsSaisieAppreciation TFicheAffichageBulletin::FaitsSaisie(bool listeGenerale, int32_t ligne) const {
  TFaitsSaisieAppreciation f;
  const uint32_t professeur = DonnerProfesseurConnecte();
  f.ListeGenerale = listeGenerale;
  f.ProfesseurConnecte = professeur != 0;
  f.ProfesseurPrincipal = professeur != 0 && EstProfesseurPrincipalDeClasse(professeur, ContenuPageBulletin().Classe);
  f.LigneAutorisee = listeGenerale || (ligne >= 0 && size_t(ligne) < ContenuPageBulletin().Lignes.size() &&
                                       ContenuPageBulletin().Lignes[size_t(ligne)].SaisieAutorisee);
  f.PeriodeFermee = PeriodeFermeeALaSaisie(ContenuPageBulletin().Classe);
  return f;
}

// A service appreciation (or the evolution sign) of a grid cell: typed in place, chosen in the
// assistant or, for the sign, in the evolution list; the card is read again after a change.
void TFicheAffichageBulletin::SaisirAppreciationService(const std::string& colonne, int32_t col, int32_t row,
                                                         TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const TContenuBulletin& c = ContenuPageBulletin();
  const int32_t ligne = row - BulletinEleve->FixedRows();
  if (ligne < 0 || size_t(ligne) >= c.Lignes.size() || RefuserSaisie(FaitsSaisie(false, ligne))) return;
  const bool carteEleve = c.Eleve != 0;
  const int32_t genre = DonnerGenreAppreciationColonne(colonne, !carteEleve);
  if (!EstGenreAppreciationSaisissable(genre, c.ModeEvolution)) return;
  LigneCourante = ligne;
  // The row entered: the one under the pointer when the line shows an appreciation per
  // sub-service (its band then takes the entry), else the service row over the cell, both under
  // the grouping's band.
  const TRect cellule = BulletinEleve->DonnerRectCellule(col, row);
  const TPoint pointeur = BulletinEleve->ScreenToClient(Screen().CursorPos());
  // The pointer counts only while it stands within the cell's height. An entry that came here by a
  // key may have left it elsewhere, and detail 0 is then taken.
  const bool dansCellule = pointeur.Y >= cellule.Top && pointeur.Y < cellule.Bottom;
  // The 2 pixels are the margin above the text. If a line were 15 pixels high, a pointer 40 pixels
  // under the cell's top would give (40 - 2) / 15 = 2, the third text row, which
  // DonnerDetailDeRangee then turns into a sub-service.
  const int32_t rangee = (pointeur.Y - cellule.Top - 2) / kHauteurLigneBulletin;
  const bool detaillee = EstLigneDetailleeParSousService(c.Lignes[size_t(ligne)]);
  const int32_t detail = detaillee && dansCellule ? std::max(DonnerDetailDeRangee(c, size_t(ligne), rangee), 0) : 0;
  const TDetailLigneBulletin* rang = DetailLigne(c, size_t(ligne), detail);
  if (rang == nullptr) return;
  // The service comes from the detail row and not from the grid line, so the record belongs to the
  // sub-service pointed at.
  const uint32_t service = rang->Service;
  const bool bandeRegroupement = ExisteMoyenneRegroupement(c, size_t(ligne));
  TRect zone = cellule;
  // The zone starts below the rows that precede the chosen detail. With sub-services it is as high
  // as the detail's text, at least one row, plus 4 pixels, and never passes the cell's bottom.
  // With 15-pixel lines, a detail at row 2 with 3 text lines starts 30 pixels down and is 49 high.
  zone.Top += DonnerRangeeDetail(c, size_t(ligne), detail) * kHauteurLigneBulletin;
  if (detaillee) zone.Bottom = std::min(cellule.Bottom, zone.Top + std::max(rang->LignesTexte, 1) * kHauteurLigneBulletin + 4);
  const bool dansZone = detaillee || bandeRegroupement;
  const uint32_t eleve = carteEleve ? c.Eleve : 0;
  const uint32_t periode = PeriodeSelectionnee();
  // Besides answering whether the record exists, the search makes it the current one, which
  // AppreciationCourante reads and the write functions change. It is run again after each dialog
  // for that reason.
  const auto rechercher = [&] { return RechercherAppreciationService(service, eleve, genre, periode, c.Classe); };
  const int32_t colonnes = std::max(c.ColonnesAppreciation, 1);
  bool existe = rechercher();
  std::string texte;
  // The evolution sign is kept as a code in the first byte of the text, so it is converted both
  // ways and skips the text path. An empty choice deletes an existing record and creates none.
  if (genre == 8) {
    if (existe) texte = ValeurVersEvolution(AppreciationCourante().Texte.Octets[0]);
    if (!ChoisirEvolution(BulletinEleve, texte)) return;
    existe = rechercher();
    if (existe && !texte.empty()) ModifierEvolutionAppreciation(EvolutionVersValeur(texte));
    else if (existe) SupprimerAppreciation();
    else if (!texte.empty()) CreerAppreciation(eleve, c.Classe, service, texte, periode, genre);
    ActualiserDepuisSelection();
    return;
  }
  if (existe) texte = CouperAppreciationService(AppreciationCourante().Texte.Lire(), colonnes);
  bool annule = false;
  const bool parAssistant = TexteParAssistant(*this, BulletinEleve, col, row, genre, carteEleve, texte, annule);
  if (!parAssistant) {
    if (annule) return;
    std::string ecran = TexteBaseVersEcran(texte);
    // A sub-service or a grouping band needs the reduced zone; otherwise the field covers the
    // whole cell. Both fields work in screen text, while the store takes base text.
    const bool valide =
        dansZone ? SaisirTexteRicheDansRectListe(BulletinEleve, zone, row, DonnerLongueurMaxAppreciation(colonnes), false,
                                                 true, false, nullptr, touche, ecran, Correcteur)
                 : SaisirTexteRicheDansCellule(BulletinEleve, col, row, DonnerLongueurMaxAppreciation(colonnes), false,
                                               true, true, nullptr, touche, ecran, Correcteur, 0);
    if (!valide) return;
    texte = TexteEcranVersBase(ecran);
  }
  // The cut is applied again because a text chosen in the assistant has not passed through the
  // field and its length limit.
  texte = CouperAppreciationService(texte, colonnes);
  existe = rechercher();
  if (!EcrireAppreciation(existe, texte, [&] { return CreerAppreciation(eleve, c.Classe, service, texte, periode, genre); }))
    return;
  ActualiserDepuisSelection();
  continuer = ContinuerApresSaisie(parAssistant, touche);
}

// A block of the council's, comments' or school-life list: the mention by its choice list, the
// others typed in place or chosen in the assistant.
void TFicheAffichageBulletin::SaisirAppreciationGenerale(TLumStringList* liste, int32_t col, int32_t row,
                                                          TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const int32_t indice = BlocDeLigne(liste, row);
  if (indice < 0) return;
  // The block is copied, so its kind stays readable whatever the entry does to the page's content.
  const TBlocAppreciationGenerale bloc = ContenuPageBulletin().BlocsGeneraux[size_t(indice)];
  const TContenuBulletin& c = ContenuPageBulletin();
  const uint32_t periode = PeriodeSelectionnee();
  BlocCourant = indice;
  if (bloc.Genre == 8) {
    if (c.Eleve == 0 || !ChoisirMention(liste)) return;
    const uint32_t mention = DonnerNumeroChoisi();
    // The mention is stored on the student's record for the period and not as an appreciation; the
    // record is created when the student has none for that period.
    if (PositionnerRelationPeriodeEleveSurElevePeriode(c.Eleve, periode)) ModifierMentionRelationPeriodeEleve(mention, 0);
    else CreerRelationPeriodeEleve(c.Eleve, periode, mention, 0);
    ActualiserDepuisSelection();
    return;
  }
  if (RefuserSaisie(FaitsSaisie(true, -1))) return;
  const auto rechercher = [&] { return RechercherAppreciationGenerale(c.Eleve, bloc.Genre, c.Classe, periode); };
  std::string texte;
  if (rechercher()) texte = CouperAppreciationGenerale(AppreciationCourante().Texte.Lire());
  bool annule = false;
  // The assistant is asked for kind 10 when the block is of kind 7, but the search and the
  // creation keep 7.
  const bool parAssistant =
      TexteParAssistant(*this, liste, col, row, bloc.Genre == 7 ? 10 : bloc.Genre, c.Eleve != 0, texte, annule);
  if (!parAssistant) {
    if (annule) return;
    std::string ecran = TexteBaseVersEcran(texte);
    if (!SaisirTexteRicheDansCellule(liste, col, row, 255, false, true, true, nullptr, touche, ecran, Correcteur, 0))
      return;
    texte = TexteEcranVersBase(ecran);
  }
  texte = CouperAppreciationGenerale(texte);
  const uint32_t eleve = c.Eleve, classe = c.Classe;
  if (!EcrireAppreciation(rechercher(), texte,
                          [&] { return CreerAppreciation(eleve, classe, 0, texte, periode, bloc.Genre); }))
    return;
  ActualiserDepuisSelection();
  continuer = ContinuerApresSaisie(parAssistant, touche);
}

// The general evolution of a student card: refused in a period closed to entry (and silently
// where the report-card kind computes it, as the grid's evolution column); the chosen sign
// changes, deletes or creates the student's general evolution record.
void TFicheAffichageBulletin::PanelEvolutionDblClick() {
  const TContenuBulletin& c = ContenuPageBulletin();
  if (!BulletinActif || c.Eleve == 0 || !EstGenreAppreciationSaisissable(8, c.ModeEvolution)) return;
  // Only the period is filled in here; the facts about the teacher and the line keep their
  // defaults.
  TFaitsSaisieAppreciation fermee;
  fermee.PeriodeFermee = PeriodeFermeeALaSaisie(c.Classe);
  if (RefuserSaisie(fermee)) return;
  const uint32_t eleve = c.Eleve, classe = c.Classe, periode = PeriodeSelectionnee();
  const auto rechercher = [&] { return RechercherAppreciationGenerale(eleve, 8, classe, periode); };
  std::string texte = rechercher() ? ValeurVersEvolution(AppreciationCourante().Texte.Octets[0]) : std::string();
  if (!ChoisirEvolution(&ControleFiche<TLumPanel>(*this, "PanelEvolution"), texte)) return;
  const uint8_t code = EvolutionVersValeur(texte);
  // An empty choice where there is none stores nothing (an empty record would say nothing).
  if (rechercher()) {
    if (texte.empty()) SupprimerAppreciation();
    else ModifierEvolutionAppreciation(code);
  } else if (!texte.empty() && !CreerAppreciation(eleve, classe, 0, texte, periode, 8)) {
    return;
  }
  // The page's copy of the sign and the averages are updated without reading the whole card again.
  // A failed creation has already returned, so the panel keeps the former sign.
  ContenuPageBulletin().EvolutionGenerale = code;
  AfficherMoyennesGenerales();
}

void TFicheAffichageBulletin::BulletinEleveKeyDown(TComponent*, uint16_t& Key, TShiftState Shift) {
  // With a modifier key held, the key is left to the list. Setting Key to 0 keeps the list from
  // handling the deletion a second time.
  if (Key != 46 || Shift != 0) return;
  Key = 0;
  BulletinEleveSurSuppression();
}

// The delete key on a line: every appreciation of the line's service for the student, after the
// refusals and a question.
void TFicheAffichageBulletin::BulletinEleveSurSuppression() {
  const TContenuBulletin& c = ContenuPageBulletin();
  if (LigneCourante < 0 || size_t(LigneCourante) >= c.Lignes.size() || RefuserSaisie(FaitsSaisie(false, LigneCourante)))
    return;
  const uint32_t service = c.Lignes[size_t(LigneCourante)].Service;
  const uint32_t eleve = c.Eleve, periode = PeriodeSelectionnee();
  const int32_t colonnes = c.ColonnesAppreciation;
  // A first pass only looks, so no question is asked when there is nothing to delete. On a student
  // card with 3 columns it tries kinds 1, 2 and 3; on a class card each turn tries kind 9.
  bool aucune = true;
  for (int32_t genre = 1; genre <= colonnes; ++genre)
    aucune = aucune && !RechercherAppreciationService(service, eleve, eleve != 0 ? genre : 9, periode, c.Classe);
  if (aucune) return;
  if (AfficherMessage(true,
                      TexteEcranVersBase(TexteCleVersEcran("EcnAffBulletinSupprimerAppreciations", "Voulez-vous supprimer les appr\xE9" "ciations de cette mati\xE8re ?")),
                      "", kmConfirmation, mdbOuiNon, nullptr, 0, 0, 0, true) != mrYes)
    return;
  // Each kind is searched again, since SupprimerAppreciation deletes the record found last.
  for (int32_t genre = 1; genre <= colonnes; ++genre)
    if (RechercherAppreciationService(service, eleve, eleve != 0 ? genre : 9, periode, c.Classe)) SupprimerAppreciation();
  ActualiserDepuisSelection();
}

// ---------------------------------------------------------------- spelling pass

namespace {
// The field leaves the cell it lay over: hidden until the walk lays it over another.
void LacherChamp(TMemoOrthographe& champ) {
  if (champ.Owner()) SuivreCellule(*champ.Owner(), champ, {});
  else champ.Hide();
}
}  // namespace

bool ParcourirCorrection(TCorrecteurOrthographique& k, const std::vector<TTexteCorrection>& textes, bool liveApres) {
  // The destructor does the closing work, so it also runs when the user cancels or a store
  // function throws.
  struct TGarde {
    TCorrecteurOrthographique& Correcteur;
    const std::vector<TTexteCorrection>& Textes;
    bool Live;
    ~TGarde() {
      Correcteur.FermerSequence();
      for (const TTexteCorrection& t : Textes) {
        if (t.Champ == nullptr) continue;
        LacherChamp(*t.Champ);
        t.Champ->SetLiveSpelling(Live);
      }
    }
  } garde{k, textes, liveApres};
  for (const TTexteCorrection& t : textes) {
    if (t.Champ == nullptr) continue;
    t.Champ->SetCorrecteur(&k);
    t.Champ->SetLiveSpelling(true);
  }
  k.OuvrirSequence();
  for (size_t n = 0; n < textes.size(); ++n) {
    const TTexteCorrection& t = textes[n];
    if (t.Champ == nullptr) continue;
    // The text is read when its turn comes, so it includes what earlier steps of the walk stored.
    const std::string texte = t.Lire ? t.Lire() : std::string();
    t.Champ->SetText(texte);
    if (!t.Ouvrir && t.Champ->CompterErreurs() == 0) continue;
    // The cell is asked for only now because answering scrolls the list and may change the tab,
    // which skipped texts must not cause.
    if (t.Cellule && t.Champ->Owner()) SuivreCellule(*t.Champ->Owner(), *t.Champ, t.Cellule());
    // The checker is told before the last check starts. A last text that is skipped never gets
    // here, so callers that need this mark it with `Ouvrir`.
    if (n + 1 == textes.size()) k.DerniereVerification();
    const bool suite = k.VerifierInteractif(*t.Champ);
    LacherChamp(*t.Champ);
    // On a cancel the text in the field is not stored, but the corrections already stored stay.
    if (!suite) return false;
    const std::string corrige = t.Champ->Text();
    if (corrige != texte && t.Enregistrer) t.Enregistrer(corrige);
  }
  return true;
}

int32_t DefilerPourChamp(TLumStringList& l, int32_t row, int32_t hauteur) {
  // The row's own height is the least that must fit, so a `hauteur` of 0 asks for the row alone.
  const int32_t besoin = std::max(hauteur, l.DonnerHauteurLigne(row));
  if (row < l.TopRow()) l.DeplacerHautGauche(l.LeftCol(), std::max(row, l.FixedRows()));
  // Leaving grid lines aside, with rows of 50 pixels, a list 300 high, a row at 250 and a need of
  // 202, the row moves to 200, 150, 100 and then 50, where 50 + 202 fits. The row itself never
  // scrolls out at the top.
  while (l.TopRow() < row && l.DonnerHautLigne(row) + besoin > l.ClientHeight()) {
    const int32_t avant = l.TopRow();
    l.DeplacerHautGauche(l.LeftCol(), avant + 1);
    // A list that can scroll no further keeps its top row, and the loop would not end without this
    // test.
    if (l.TopRow() == avant) break;
  }
  return l.DonnerHautLigne(row);
}

void TFicheAffichageBulletin::LancerLeCorrecteur() {
  if (!BulletinActif || Titre.Carte == 0 || TerminerSaisieCourante(false)) return;
  // Corrections are stored: never in a period closed to entry.
  TFaitsSaisieAppreciation fermee;
  fermee.PeriodeFermee = PeriodeFermeeALaSaisie(ContenuPageBulletin().Classe);
  if (RefuserSaisie(fermee)) return;
  const TContenuBulletin& c = ContenuPageBulletin();
  const bool eleve = c.Eleve != 0;
  const uint32_t periode = PeriodeSelectionnee();
  TMemoOrthographe* champs[4] = {&ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur"),
                                 &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur1"),
                                 &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur2"),
                                 &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur3")};
  // Whatever happens, the selection comes back and the card shows what is stored.
  struct TGarde {
    // The selection is copied on entry and put back on every way out. The guard is declared before
    // the texts, so it acts after the walk has closed its sequence and released the fields.
    TFicheAffichageBulletin& Fiche;
    TListeNumerosLocale Eleves{ListesAnnexes[5].Selection};
    ~TGarde() {
      LibererListeNumeros(ListesAnnexes[5].Selection);
      CopierListeNumeros(Eleves.liste, ListesAnnexes[5].Selection);
      Fiche.ActualiserDepuisSelection();
    }
  } garde{*this};
  // The field lies over the cell, its list's page in front, the list scrolled so that it fits (a
  // grid cell's field covers the rows under it).
  const auto cellule = [this](TLumStringList* liste, int32_t row, const std::string& colonne, bool grille) {
    // The list, row and column name are captured by value because this function runs during the
    // walk, after the loops that made it have ended.
    return [this, liste, row, colonne, grille]() -> TCelluleSuivie {
      if (liste == ListeAppreciationCPE) OngletAppreciationsBulletin->SetActivePage(TabVieScolaire);
      else if (liste == ListeCommentaires) OngletAppreciationsBulletin->SetActivePage(TabCommentaires);
      else if (!grille && OngletAppreciationsBulletin->Visible())
        OngletAppreciationsBulletin->SetActivePage(TabConseilDeClasse);
      const int32_t hauteur = grille ? 200 : 40;
      DefilerPourChamp(*liste, row, grille ? hauteur + 2 : 0);
      return {liste, row, colonne, {2, 2}, 40, hauteur};
    };
  };
  std::vector<TTexteCorrection> textes;
  // The grid's cells, line by line, each appreciation column; then the lists' blocks.
  const int32_t colonnes = eleve ? std::max(c.ColonnesAppreciation, 1) : 1;
  for (size_t i = 0; i < c.Lignes.size(); ++i) {
    if (!c.Lignes[i].SaisieAutorisee) continue;
    const uint32_t service = c.Lignes[i].Service;
    const int32_t row = int32_t(i) + BulletinEleve->FixedRows();
    for (int32_t j = 1; j <= colonnes; ++j) {
      const int32_t genre = eleve ? j : 9;
      const auto rechercher = [=, &c] {
        return RechercherAppreciationService(service, eleve ? c.Eleve : 0, genre, periode, c.Classe);
      };
      const auto lire = [=, &c] {
        return rechercher() ? CouperAppreciationService(AppreciationCourante().Texte.Lire(), c.ColonnesAppreciation)
                            : std::string();
      };
      textes.push_back({champs[0], [=] { return TexteBaseVersEcran(lire()); }, false,
                        cellule(BulletinEleve, row, "ColAffichageAppreciation" + std::to_string(j), true),
                        // Only an appreciation that exists takes the correction.
                        [=, &c](const std::string& ecran) {
                          const std::string corrige =
                              CouperAppreciationService(TexteEcranVersBase(ecran), c.ColonnesAppreciation);
                          // The correction is cut like the stored text before the two are
                          // compared, so nothing is written when they agree. The search that
                          // follows makes the record current for the change.
                          if (corrige != lire() && rechercher()) ModifierTexteAppreciation(corrige);
                        }});
    }
  }
  // Each group's last text is opened even when it has no misspelt word. The walk's last text is
  // therefore never skipped, and the checker is told that the sequence ends.
  if (!textes.empty()) textes.back().Ouvrir = true;
  const bool onglets = OngletAppreciationsBulletin->Visible();
  for (const auto& [liste, champ, montree] :
       {std::tuple{ListeAppreciationCPE, champs[1], onglets && TabVieScolaire->TabVisible()},
        std::tuple{ListeAppreciationsGenerales, champs[2], PanelAppreciationsGenerales->Visible()},
        std::tuple{ListeCommentaires, champs[3], onglets && TabCommentaires->TabVisible()}}) {
    // A list that is not shown gives no texts, since its field would have no visible cell to lie
    // over.
    if (!montree) continue;
    const size_t debut = textes.size();
    for (int32_t row = liste->FixedRows(); row < liste->RowCount(); ++row) {
      const int32_t bloc = BlocDeLigne(liste, row);
      if (bloc < 0) continue;
      const TBlocAppreciationGenerale& b = c.BlocsGeneraux[size_t(bloc)];
      // The mention, kind 8, is picked from a list and has no free text to check.
      if (!b.Saisissable || b.Genre == 8) continue;
      const int32_t genre = b.Genre;
      const auto rechercher = [=, &c] { return RechercherAppreciationGenerale(c.Eleve, genre, c.Classe, periode); };
      const auto lire = [=] {
        return rechercher() ? CouperAppreciationGenerale(AppreciationCourante().Texte.Lire()) : std::string();
      };
      textes.push_back({champ, [=] { return TexteBaseVersEcran(lire()); }, false, cellule(liste, row, "2", false),
                        [=](const std::string& ecran) {
                          const std::string corrige = CouperAppreciationGenerale(TexteEcranVersBase(ecran));
                          if (corrige != lire() && rechercher()) ModifierTexteAppreciation(corrige);
                        }});
    }
    if (textes.size() > debut) textes.back().Ouvrir = true;
  }
  ParcourirCorrection(*Correcteur, textes, CrochetCorrectionAutomatique && CrochetCorrectionAutomatique());
}

}  // namespace korvale
