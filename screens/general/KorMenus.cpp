/*
 * Builds the main window's command bar, teacher-family menu entries and caption from the session's
 * rights, the domain tables and the list of open files. Each part has a function that computes a
 * plain value (`CalculerBoutonsGeneraux`, `EntreesFamillesProfesseurs`, `TitreFenetrePrincipale`),
 * which needs no control to run. The functions at the end fetch the controls and facts from the
 * host, call these and apply the result, and they return at once when there is no host. The only
 * state kept here is `BaseModifieeHorsFichier`, which feeds the caption.
 */
#include "screens/general/KorMenus.h"

#include "domain/reference/KorFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/VclXFile.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/UtilitairesEcrans.h"
#include "server/KorVersion.h"
#include "toolkit/ui/Menus.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
constexpr size_t KORMENUS_LONGUEUR_ENTREE = 76;
// Zero-based positions in `TDroitsBoutonsGeneraux`; they must follow the order of the values
// listed in `DroitsBoutonsGenerauxSession`.
constexpr size_t BOUTON_INFIRMERIE = 11, BOUTON_CONSEIL = 12;
constexpr uint8_t KORMENUS_GENRE_PROFESSEURS = 1;  // the teachers' families
}  // namespace

// The order here is the button index used everywhere else, so an entry cannot move without moving
// its right too. The tag is the display tab that `ActualiserMenus` asks the host about. There are
// fourteen buttons but thirteen rights, so the last one keeps the hidden state given here.
const std::array<TBoutonGeneral, 14>& BoutonsGenerauxConception() {
  static const std::array<TBoutonGeneral, 14> boutons = {{
      {"Ressources", TColor(52479), 1, true, true},
      {"Cahiers de Texte", TColor(10066227), 2, true, true},
      {"Notes", TColor(26367), 3, true, true},
      {"Bulletins", TColor(12615935), 4, true, true},
      {"Resultats", TColor(3394560), 5, true, true},
      {"Absences", TColor(16737945), 6, true, true},
      {"Sanctions", clRed, 7, true, true},
      {"Stages", TColor(16763904), 8, true, true},
      {"Internet", TColor(39372), 9, true, true},
      {"Courriers", clBlue, 10, true, true},
      {"Statistiques", clMaroon, 11, true, true},
      {"INFIRMERIE", TColor(3381504), 12, false, true},
      {"", clBlack, 0, false, false},
      {"", clBlack, 0, false, false},
  }};
  return boutons;
}

void AppliquerBoutonsGenerauxConception(TBoutonsGeneraux& barre) {
  const auto& boutons = BoutonsGenerauxConception();
  for (size_t i = 0; i < boutons.size(); ++i) barre.DefinirBouton(int32_t(i), boutons[i]);
}

// The seventh button opens with either of its two rights. As the last two values are false,
// `CalculerBoutonsGeneraux` shows the bar and hides the special label for this result.
TDroitsBoutonsGeneraux DroitsBoutonsGenerauxSession() {
  // The infirmary account and the class council are no session of this server.
  return {true,
          AvecDroitAccesCahierDeTextes(),
          AvecDroitAccesNotesResultats(),
          AvecDroitAccesBulletins(),
          AvecDroitResultats(),
          AvecDroitAccesAbsences(),
          AvecDroitAccesPunitions() || AvecDroitAccesSanctions(),
          AvecDroitAccesStages(),
          EstModeAdministration(),
          AvecDroitCourrierEtSMS(),
          AvecDroitStatistiques(),
          false,
          false};
}

// A missing base disables the bar but hides nothing, since visibility depends on the rights alone.
// `SansEcran` is left all false here, for the caller to fill from the host.
TEtatBoutonsGeneraux CalculerBoutonsGeneraux(bool baseChargee, const TDroitsBoutonsGeneraux& droits) {
  TEtatBoutonsGeneraux e;
  e.BarreActive = baseChargee;
  e.Boutons = droits;
  if (droits[BOUTON_INFIRMERIE]) {
    e.CleTexteSpecial = "KorMenusCompteInfirmerie";
    e.DefautTexteSpecial = "Compte infirmerie";
    e.CouleurSpecial = TColor(3381504);
  }
  // Tested after the infirmary, so the council's text and colour win if both rights are set.
  if (droits[BOUTON_CONSEIL]) {
    e.CleTexteSpecial = "KorMenusConseilDeClasse";
    e.DefautTexteSpecial = "Conseil de classe";
    e.CouleurSpecial = TColor(16296721);
  }
  e.BarreVisible = !droits[BOUTON_INFIRMERIE] && !droits[BOUTON_CONSEIL];
  e.PanelSpecialVisible = !e.BarreVisible;
  e.ModeConseilDeClasse = droits[BOUTON_CONSEIL];
  return e;
}

// A button with its right but no screen in the host stays visible and greyed, while one without
// its right is hidden as well as disabled.
void AppliquerBoutonsGeneraux(const TEtatBoutonsGeneraux& etat, TBoutonsGeneraux* barre, TControl* panelSpecial) {
  if (barre) {
    barre->SetEnabled(etat.BarreActive);
    for (size_t i = 0; i < etat.Boutons.size(); ++i) {
      barre->DefinirBoutonVisible(int32_t(i), etat.Boutons[i]);
      barre->DefinirBoutonActif(int32_t(i), etat.Boutons[i] && !etat.SansEcran[i]);
    }
    barre->SetVisible(etat.BarreVisible);
  }
  if (panelSpecial) {
    // An empty key leaves both the caption and the font colour as they were; only the visibility
    // below is still set.
    if (!etat.CleTexteSpecial.empty()) {
      panelSpecial->SetCaption(TraduireCleOuDefaut(etat.CleTexteSpecial, etat.DefautTexteSpecial));
      const TColor couleur = etat.CouleurSpecial;
      panelSpecial->ChangeFont([couleur](TFont& f) { f.Color = couleur; });
    }
    panelSpecial->SetVisible(etat.PanelSpecialVisible);
  }
}

// The cut is made on bytes, which cannot split a letter because Windows-1252 uses one byte for
// each. A 20-byte family name makes 80 bytes with the text and loses its last 4.
std::string LibelleEntreeFamille(std::string_view nomFamille) {
  std::string libelle = std::string(TEXTE_ENTREE_FAMILLE) + std::string(nomFamille);
  if (libelle.size() > KORMENUS_LONGUEUR_ENTREE) libelle.resize(KORMENUS_LONGUEUR_ENTREE);
  return libelle;
}

// Names and numbers are read from the tables' current record, so they must be taken inside the
// callbacks, while the walk stands on that record. The callbacks return false to go on to the next
// record, including for a family skipped because it has no sub-family.
std::vector<TEntreeMenu> EntreesFamillesProfesseurs() {
  std::vector<TEntreeMenu> entrees;
  TTableDomaine::TPosition familles(TableFamille());
  TTableDomaine::TPosition sousFamilles(TableSousFamille());
  ParcourirFamillesDeGenre(KORMENUS_GENRE_PROFESSEURS, [&] {
    if (CompterSousFamillesDeFamilleCourante() == 0) return false;
    TEntreeMenu e{LibelleEntreeFamille(DonnerNomFamilleCourante()), intptr_t(TableFamille().NumeroCourant()), {}};
    ParcourirSousFamillesDeFamilleCourante([&] {
      e.SousEntrees.push_back({DonnerNomSousFamilleCourante(), intptr_t(TableSousFamille().NumeroCourant()), {}});
      return false;
    });
    entrees.push_back(std::move(e));
    return false;
  });
  return entrees;
}

// Both markers are looked up before anything is changed, so a menu lacking one of them keeps its
// entries.
void RemplacerEntreesFamilles(TMenuItem& menu, const TMenuItem* debut, const TMenuItem* fin,
                              const std::vector<TEntreeMenu>& entrees, TComponent* proprietaire, const TNotifyEvent& clic) {
  const int iDebut = menu.IndexOf(debut);
  if (iDebut < 0 || menu.IndexOf(fin) < 0) return;
  // The end marker's index is read again on each turn because every removal shifts it. With the
  // markers at 2 and 5, the entries at 4 then 3 go and the loop stops with the end marker at 3;
  // `iDebut` stays valid since only entries after it are removed.
  while (menu.IndexOf(fin) > iDebut + 1) {
    TMenuItem* entree = menu.Items(menu.IndexOf(fin) - 1);
    // The entry is detached before being deleted, so the menu does not keep a pointer to a
    // destroyed item.
    menu.Remove(entree);
    delete entree;
  }
  for (const TEntreeMenu& e : entrees) {
    auto* item = new TMenuItem(proprietaire);
    item->Caption = e.Libelle;
    item->Tag = e.Tag;
    for (const TEntreeMenu& s : e.SousEntrees) {
      auto* sous = new TMenuItem(proprietaire);
      sous->Caption = s.Libelle;
      sous->Tag = s.Tag;
      // Only sub-entries get the click; a family's own entry just carries its submenu.
      sous->OnClick = clic;
      item->Add(sous);
    }
    // Inserting just before the end marker, at its current index, keeps the entries in the order
    // of `entrees`.
    menu.Insert(menu.IndexOf(fin), item);
  }
}

// A user with code "ADM" and no name, editing a changed file "base", gives "Produit (ADM en
// modification) - (base modifié)" for the product "Produit". The code "INV" is not shown: in
// teacher mode the teacher's name replaces it, or the word for teacher when the teachers' table is
// absent, and otherwise the access mode follows the product without brackets.
std::string TitreFenetrePrincipale(const TFaitsTitre& f) {
  std::string titre = f.TitreProduit;
  if (f.UtilisateurConnecte) {
    bool ouvert = false;
    if (f.CodeUtilisateur != "INV") {
      titre += " (" + (f.NomUtilisateur.empty() ? f.CodeUtilisateur : f.NomUtilisateur);
      ouvert = true;
    } else if (f.ModeProfesseur) {
      titre += " (" + (f.AvecTableProfesseurs ? f.NomProfesseur : TraduireCleOuDefaut("KorConstProfesseur", "Professeur"));
      ouvert = true;
    }
    titre += " " + (f.EnModification ? TraduireCleOuDefaut("EcnPrincipalEnModification", "en modification")
                                     : TraduireCleOuDefaut("EcnPrincipalEnConsultation", "en consultation"));
    // The bracket opened before the user's name also encloses the access mode, so it can close
    // only here.
    if (ouvert) titre += ")";
  }
  if (f.BaseChargee) {
    titre += " - (" + f.NomFichier;
    if (f.Modifie) titre += " " + TraduireCleOuDefaut("EcnPrincipalModifie", "modifi\xE9");
    titre += ")";
  }
  return titre;
}

}  // namespace korvale

namespace korvale {

// Combined with the file list's own flag in the caption, so either one is enough to show the base
// as modified.
bool BaseModifieeHorsFichier = false;

namespace {
bool KorMenusBaseChargee(IHoteEcrans& hote) {
  return TMultiFichier::EstCharge(hote.FichiersOuverts(), IndiceBaseCourante());
}
}  // namespace

// The state is computed first, completed with the tabs the host can display, then applied. The
// tags are read from the bar itself, so its buttons must already carry them. Without a bar
// `SansEcran` stays false, which is harmless because only the bar uses it.
void ActualiserMenus() {
  IHoteEcrans* hote = HoteEcrans();
  if (!hote) return;
  TCustomForm* fenetre = hote->FenetrePrincipale();
  TEtatBoutonsGeneraux etat = CalculerBoutonsGeneraux(KorMenusBaseChargee(*hote), DroitsBoutonsGenerauxSession());
  if (TBoutonsGeneraux* barre = hote->BoutonsGeneraux())
    for (size_t i = 0; i < etat.SansEcran.size(); ++i) etat.SansEcran[i] = !hote->OngletDisponible(barre->Bouton(int32_t(i)).Tag);
  AppliquerBoutonsGeneraux(etat, hote->BoutonsGeneraux(), hote->PanelSpecial());
  if (etat.ModeConseilDeClasse) DisposerBarreOutils(fenetre);
}

// When the family table is not open the menu keeps its present entries instead of being emptied.
void ConstruireMenusFamillesProfesseurs() {
  IHoteEcrans* hote = HoteEcrans();
  if (!hote) return;
  const TMenusFamillesHote m = hote->MenusFamilles();
  if (!m.Menu || TableFamille().Xi() == nullptr) return;
  RemplacerEntreesFamilles(*m.Menu, m.Debut, m.Fin, EntreesFamillesProfesseurs(), m.Proprietaire,
                           EnvoyerFichiersSousFamilleClick);
}

// Gathers the facts for `TitreFenetrePrincipale`, so it has to be called again whenever the user,
// the access mode, the file or its modified state changes.
void ActualiserTitreFenetrePrincipale() {
  IHoteEcrans* hote = HoteEcrans();
  if (!hote || !hote->FenetrePrincipale()) return;
  TFaitsTitre f;
  f.TitreProduit = DonnerTitreVersion(4, true, true);
  const IHoteEcrans::TUtilisateurSession u = hote->UtilisateurSession();
  f.UtilisateurConnecte = u.Connecte;
  f.CodeUtilisateur = u.Code;
  f.NomUtilisateur = u.Nom;
  f.EnModification = u.ModeAcces == 1;
  f.ModeProfesseur = EstModeProfesseur();
  f.AvecTableProfesseurs = TableProfesseur().Xi() != nullptr;
  // The teacher's record is read only when its table is open; otherwise the caption falls back on
  // the general word.
  if (f.ModeProfesseur && f.AvecTableProfesseurs)
    f.NomProfesseur = DonnerCiviliteNomProfesseurDeReference(DonnerProfesseurConnecte(), true, false);
  TMultiFichier* fichiers = hote->FichiersOuverts();
  const int32_t base = IndiceBaseCourante();
  // Being loaded is not enough: the base must also be the file list's current one, or the caption
  // leaves out the file name and the modified mark.
  f.BaseChargee = TMultiFichier::DonnerIndiceCourant(fichiers) == base && TMultiFichier::EstCharge(fichiers, base);
  f.NomFichier = TMultiFichier::DonnerNomFichier(fichiers, base);
  f.Modifie = TMultiFichier::EstModifie(fichiers, base) || BaseModifieeHorsFichier;
  // The caption is converted once, when complete, so every piece put into the facts must still be
  // in Windows-1252.
  hote->FenetrePrincipale()->SetCaption(TexteBaseVersEcran(TitreFenetrePrincipale(f)));
}

void RevenirFenetrePrincipale() {
  IHoteEcrans* hote = HoteEcrans();
  TCustomForm* secondaire = hote ? hote->FicheSecondaire() : nullptr;
  if (!secondaire) return;
  secondaire->Hide();
  // `hote` cannot be null here, since `secondaire` was obtained from it.
  if (TCustomForm* principale = hote->FenetrePrincipale()) principale->Repaint();
}

}  // namespace korvale
