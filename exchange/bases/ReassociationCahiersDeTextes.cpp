/*
 * Moves lesson contents from the courses of a saved copy to courses now in the base.
 * CopierCoursDeLaBase takes the copy, which ConvertirCoursCopieNouvelleGrille can bring to another
 * time grid. ReassocierCahiersDeTextes builds the window's lines from the copy, lets the installed
 * service run the window, and applies the choices only if it was accepted. Old courses are read
 * from the copy and new ones from the course table, so the copy has to be taken before that table
 * changes. Until the choices are applied, only the lines in memory change.
 */
#include "exchange/bases/ReassociationCahiersDeTextes.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// The pointer leads into Cours, so it holds only while that vector is left unchanged. Null when
// the course was not copied, or was removed by the grid conversion.
const TCoursCopie* TCopieCoursImport::Chercher(uint32_t numero) const {
  for (const TCoursCopie& c : Cours)
    if (c.Numero == numero) return &c;
  return nullptr;
}

std::vector<uint32_t> TCopieCoursImport::ProfesseursDe(uint32_t cours) const {
  std::vector<uint32_t> liste;
  for (const auto& [c, p] : Professeurs)
    if (c == cours) liste.push_back(p);
  // Sorted so that two courses with the same teachers give the same list, whatever the order of
  // the pairs: (12, 7) and (12, 3) give {3, 7} for course 12. The window joins the names in this
  // order and compares the result to group its lines.
  std::sort(liste.begin(), liste.end());
  return liste;
}

TCopieCoursImport CopierCoursDeLaBase() {
  TCopieCoursImport copie;
  if (TableCours().Xi() == nullptr) return copie;
  for (uint32_t numero : TableCours().Numeros()) {
    TCoursCopie c{numero, {}};
    // A course that cannot be copied is left out together with its teachers.
    if (!CopierArticleXi(TableCours().Xi(), numero, &c.Article)) continue;
    copie.Cours.push_back(c);
    for (uint32_t p : DonnerProfesseursDeCoursDeReference(numero)) copie.Professeurs.emplace_back(numero, p);
  }
  return copie;
}

// Brings the copied courses to the new grid. On false the copy is untouched. On true it may be
// shorter, as courses whose place has no equivalent are removed. The teacher pairs are not part of
// this vector and stay, which does no harm since a removed course is no longer found by Chercher.
bool ConvertirCoursCopieNouvelleGrille(std::vector<TCoursCopie>& copie, const TGrilleHoraire& ancienne,
                                       const TGrilleHoraire& nouvelle) {
  if (!EstConversionGrillePossible(ancienne, nouvelle)) return false;
  std::erase_if(copie, [&](TCoursCopie& c) {
    uint32_t place = c.Article.Place, duree = c.Article.Duree;
    // Place and length are converted in local variables and written back only on success.
    if (!ConvertirPlaceCours(ancienne, nouvelle, place, duree)) return true;
    c.Article.Place = place;
    c.Article.Duree = duree;
    return false;
  });
  return true;
}

// ---------------------------------------------------------------- the window

namespace {
TArticleContenuDeCours LireContenu(uint32_t contenu) {
  // Zeroed first, so that without an open table the caller gets a content with no course, text or
  // category.
  TArticleContenuDeCours a{};
  if (TableContenuDeCours().Xi() != nullptr) CopierArticleXi(TableContenuDeCours().Xi(), contenu, &a);
  return a;
}
// The content of `cours` for exactly the weeks of `contenu`, when it is another one (0: none).
uint32_t AutreContenuMemesSemaines(uint32_t cours, uint32_t contenu) {
  TTableDomaine::TPosition position(TableContenuDeCours());
  // The weeks must be those of the content itself, so its record is read first. The number found
  // is taken at once, while the search's record is still current.
  if (!RechercherContenuDeCours(cours, LireContenu(contenu).Semaines)) return 0;
  const uint32_t trouve = TableContenuDeCours().NumeroCourant();
  // The search can land on the content itself when it already belongs to that course. That is no
  // conflict and gives 0.
  return trouve != contenu ? trouve : 0;
}
}  // namespace

// Builds up to three lines for each content: a header for its subject and teachers and a line for
// its old course, both added only the first time, then the line of the content. Contents 5 and 6
// of course 12 and content 7 of course 13, with the same subject and teachers, give six lines: one
// header, two courses and three contents.
TFicheCorrespondanceCahierTexte::TFicheCorrespondanceCahierTexte(const TCopieCoursImport& copie,
                                                                 const std::vector<uint32_t>& contenus)
    : copie_(copie) {
  for (uint32_t contenu : contenus) {
    const TCoursCopie* ancien = copie.Chercher(LireContenu(contenu).Cours);
    // A content whose course is not in the copy gets no line, so applying the choices leaves it
    // alone.
    if (ancien == nullptr) continue;
    TLigneReassociation ligne;
    ligne.Contenu = contenu;
    ligne.AncienCours = ancien->Numero;
    ligne.Matiere = ancien->Article.Matiere;
    ligne.Professeurs = copie.ProfesseursDe(ancien->Numero);
    for (uint32_t p : ligne.Professeurs) {
      if (!ligne.NomsProfesseurs.empty()) ligne.NomsProfesseurs += "/";
      ligne.NomsProfesseurs += DonnerNomProfesseurDeReference(p, false, 0);
    }
    const auto existe = [&](auto&& egal) { return std::any_of(lignes_.begin(), lignes_.end(), egal); };
    if (!existe([&](const TLigneReassociation& l) {
          return l.Entete && l.Matiere == ligne.Matiere &&
                 ComparerTextesSansCasse(l.NomsProfesseurs, ligne.NomsProfesseurs) == 0;
        })) {
      TLigneReassociation entete = ligne;
      // A header must not carry an old course: the count, the opening of a course and the choice
      // of a new one all select lines by AncienCours, and 0 keeps the header out of them.
      entete.Contenu = 0;
      entete.AncienCours = 0;
      entete.Entete = true;
      entete.Affichee = true;
      lignes_.push_back(entete);
    }
    if (!existe([&](const TLigneReassociation& l) { return l.LigneAncienCours && l.AncienCours == ligne.AncienCours; })) {
      // This copy keeps the number of the course's first content. Code that works on contents must
      // therefore test LigneAncienCours and not just Contenu.
      TLigneReassociation ligneCours = ligne;
      ligneCours.LigneAncienCours = true;
      // Set for headers and course lines only. A content line is shown by a click on its course
      // line.
      ligneCours.Affichee = true;
      lignes_.push_back(ligneCours);
    }
    lignes_.push_back(ligne);
  }
  Ordonner();
}

std::string TFicheCorrespondanceCahierTexte::Titre() { return Traduire("EcnCorrespondanceCahierTexteTitreFiche"); }

// The display order: shown lines first, then by teachers' names (case aside), subject, header
// first, old course, the old-course line before its contents.
void TFicheCorrespondanceCahierTexte::Ordonner() {
  // Holds indexes into lignes_, not lines, so sorting the display never moves the lines
  // themselves.
  affichees_.clear();
  for (size_t i = 0; i < lignes_.size(); ++i)
    if (lignes_[i].Affichee) affichees_.push_back(i);
  std::stable_sort(affichees_.begin(), affichees_.end(), [&](size_t a, size_t b) {
    const TLigneReassociation &x = lignes_[a], &y = lignes_[b];
    if (const int c = ComparerTextesSansCasse(x.NomsProfesseurs, y.NomsProfesseurs); c != 0) return c < 0;
    // False sorts before true, hence the negated flags. The contents of one course compare equal,
    // and the stable sort keeps them in the order they were given.
    return std::make_tuple(x.Matiere, !x.Entete, x.AncienCours, !x.LigneAncienCours) <
           std::make_tuple(y.Matiere, !y.Entete, y.AncienCours, !y.LigneAncienCours);
  });
}

std::string TFicheCorrespondanceCahierTexte::TexteDescription(int32_t rang) const {
  const TLigneReassociation& l = Ligne(rang);
  if (l.Entete) return l.NomsProfesseurs + " - " + DonnerLibelleMatiereDeReference(l.Matiere, false);
  if (l.LigneAncienCours) {
    // Counted over all the lines, not just the shown ones, so a closed course still tells how many
    // contents hang on it.
    const auto nombre = std::count_if(lignes_.begin(), lignes_.end(), [&](const TLigneReassociation& x) {
      return x.AncienCours == l.AncienCours && !x.LigneAncienCours && !x.Entete;
    });
    return std::to_string(nombre) + (nombre == 1 ? " cahier de textes li\xE9 \xE0" : " cahiers de textes li\xE9s \xE0");
  }
  return LireContenu(l.Contenu).Titre.Lire();
}

std::string NomJourSemaine(int32_t jour) {
  static constexpr std::pair<const char*, const char*> NOMS[7] = {
      {"KorJourLundi", "lundi"},     {"KorJourMardi", "mardi"},   {"KorJourMercredi", "mercredi"},
      {"KorJourJeudi", "jeudi"},     {"KorJourVendredi", "vendredi"}, {"KorJourSamedi", "samedi"},
      {"KorJourDimanche", "dimanche"}};
  // Day 0 is Monday. A number outside 0 to 6 gives an empty text.
  return jour >= 0 && jour < 7 ? TraduireCleOuDefaut(NOMS[jour].first, NOMS[jour].second) : std::string();
}

namespace {
// A course's class, or its group when it has no class.
std::string NomClasseOuGroupe(const TArticleCours& c) {
  const std::string classe = c.Classe != 0 ? DonnerNomClasseDeReference(c.Classe) : std::string();
  // The group also serves when the class is set but its name comes back empty.
  return !classe.empty() || c.Groupe == 0 ? classe : DonnerNomGroupeDeReference(c.Groupe);
}
// Places of the grid as hours and minutes ("1h30"); empty for none.
std::string TexteDuree(uint32_t places) {
  // With a step of 30 minutes, 3 places make 90 minutes, written "1h30". With a step of 5, 13
  // places make 65 minutes, written "1h05", the zero being added below 10.
  const int32_t minutes = int32_t(places) * ParametresBase().GrilleHoraire.PasHoraire;
  if (places == 0 || minutes <= 0) return "";
  const int32_t m = minutes % 60;
  return std::to_string(minutes / 60) + "h" + (m < 10 ? "0" : "") + std::to_string(m);
}
// A weekly place as its day's name, "-" and its slot's start label.
std::string TextePlaceHebdomadaire(uint32_t place) {
  const int32_t p = ParametresBase().GrilleHoraire.PlacesParJour;
  // Keeps the division below from a zero divisor when the grid has no places.
  if (p <= 0) return "";
  // With 10 places a day, place 23 is slot 3 of working day 2, both counted from 0. The working
  // day is then turned into a day of the week, which differs from it when some days are not
  // worked.
  return NomJourSemaine(DonnerJourDeJourOuvre(int32_t(place) / p)) + "-" + DonnerLibelleHeurePlace(int32_t(place) % p);
}
// The date and time of a content's first week at a course's starting place ("dd/mm/yy h:nn").
std::string TextePlaceContenu(uint32_t place, const TypeDomaineHebdomadaire& semaines) {
  for (int32_t semaine = 1; semaine <= 52; ++semaine) {
    if (!semaines.Contient(semaine)) continue;
    const int32_t annuelle = DonnerPlaceAnnuelle(int32_t(place), semaine);
    // The first week held decides alone: when it has no yearly place, the later weeks are not
    // tried.
    if (annuelle < 0) return "";
    const TDateTime date = DonnerDateHeureDePlace(annuelle, false);
    const TDateDecodee d = DecoderDate(date);
    const THeureDecodee h = DecoderHeure(date);
    char texte[32];
    std::snprintf(texte, sizeof(texte), "%02d/%02d/%02d %d:%02d", d.Jour, d.Mois, d.Annee % 100, h.Heure, h.Minute);
    return texte;
  }
  return "";
}
}  // namespace

bool TFicheCorrespondanceCahierTexte::EstColonneNouveauCours(std::string_view colonne) {
  return colonne == "ClasseNouveauCours" || colonne == "MatiereNouveauCours" || colonne == "PlaceNouveauCours" ||
         colonne == "DureeNouveauCours";
}

// Gives the text of one cell. The tests go from the general to the particular, and later ones rely
// on earlier ones: headers have only a description, then come the columns that exist for contents,
// then those of the old course read from the copy, then those of the new course read from the
// base. Whatever matches none of them is empty.
std::string TFicheCorrespondanceCahierTexte::TexteCellule(int32_t rang, std::string_view colonne) const {
  const TLigneReassociation& l = Ligne(rang);
  if (colonne == "TitreCDT") return TexteDescription(rang);
  if (l.Entete) return "";
  const bool contenu = !l.LigneAncienCours;
  if (contenu && (colonne == "CategorieCDT" || colonne == "ContenuCDT" || colonne == "TravailCDT")) {
    const TArticleContenuDeCours c = LireContenu(l.Contenu);
    if (colonne == "CategorieCDT") return c.Categorie != 0 ? DonnerLibelleCategorie(c.Categorie) : "";
    if (colonne == "ContenuCDT") return c.Texte != 0 ? "\x95" : "";
    const uint32_t travaux = NombreTravauxAFaireDuContenuDeCours(l.Contenu);
    return travaux != 0 ? std::to_string(travaux) : "";
  }
  if (const TCoursCopie* ancien = copie_.Chercher(l.AncienCours);
      ancien != nullptr && colonne.ends_with("AncienCours")) {
    const TArticleCours& a = ancien->Article;
    if (colonne == "ClasseAncienCours") return NomClasseOuGroupe(a);
    // A content is dated by its first week, while the course line shows the weekly day and hour.
    if (colonne == "PlaceAncienCours")
      return contenu ? TextePlaceContenu(a.Place, LireContenu(l.Contenu).Semaines) : TextePlaceHebdomadaire(a.Place);
    if (colonne == "DureeAncienCours") return TexteDuree(a.Duree);
    if (colonne == "StatutAncienCours") {
      std::string statut;
      if (a.Genre != 0) DonnerLibelleGenreCours(a.Genre, statut);
      return statut;
    }
    if (colonne == "SalleAncienCours") return a.Salle.Lire();
  }
  if (!EstColonneNouveauCours(colonne)) return "";
  // The chosen course is checked again at each display, since it may have left the table. Without
  // one, the course line invites the user to add a course in its class column, and the content
  // lines stay blank.
  if (l.NouveauCours == 0 || !TableCours().Existe(l.NouveauCours))
    return !contenu && colonne == "ClasseNouveauCours"
               ? TraduireCleOuDefaut("EcnCorrespondanceCahierTexteTitreAjouterUnCours", "Ajouter un cours")
               : "";
  const TArticleCours n = CopieArticle<TArticleCours>(TableCours(), l.NouveauCours);
  if (colonne == "ClasseNouveauCours") return NomClasseOuGroupe(n);
  if (colonne == "MatiereNouveauCours") return n.Matiere != 0 ? DonnerLibelleMatiereDeReference(n.Matiere, false) : "";
  if (colonne == "PlaceNouveauCours")
    return contenu ? TextePlaceContenu(n.Place, LireContenu(l.Contenu).Semaines) : TextePlaceHebdomadaire(n.Place);
  // EstColonneNouveauCours let four columns through and three were handled above, so this one is
  // the length.
  return TexteDuree(n.Duree);
}

void TFicheCorrespondanceCahierTexte::CliquerDescription(int32_t rang) {
  if (!Ligne(rang).LigneAncienCours) return;
  // Kept apart because Ordonner changes what a rank refers to. For the same reason, a rank
  // obtained before this call must not be used after it.
  const uint32_t ancien = Ligne(rang).AncienCours;
  for (TLigneReassociation& l : lignes_) {
    if (l.AncienCours != ancien || l.Entete) continue;
    if (l.LigneAncienCours)
      l.Ouverte = !l.Ouverte;
    else
      l.Affichee = !l.Affichee;
  }
  Ordonner();
}

// Looks in the base for a course of the same subject, class, group, place, length and kind as the
// old one, and with at least one week. Teachers and room are not compared. Places are compared as
// numbers, so the copy must be on the base's current grid. Nothing is recorded: the caller still
// has to call ChoisirNouveauCours. 0 when no course fits.
uint32_t TFicheCorrespondanceCahierTexte::DonnerNouveauCoursPropose(int32_t rang) const {
  const TCoursCopie* ancien = copie_.Chercher(Ligne(rang).AncienCours);
  if (ancien == nullptr || TableCours().Xi() == nullptr) return 0;
  const TArticleCours& a = ancien->Article;
  uint32_t propose = 0;
  ParcourirCoursMatiere(a.Matiere, [&] {
    const TArticleCours& c = CoursCourant();
    if (c.Classe != a.Classe || c.Groupe != a.Groupe || c.Place != a.Place || c.Duree != a.Duree ||
        c.Genre != a.Genre || c.Domaine.EstVide())
      return false;
    propose = TableCours().NumeroCourant();
    return true;
  });
  return propose;
}

// Gives the new course to every line of the old one, so its contents move together whichever of
// its lines was used. False, with no line changed, for a header or when the user declines.
bool TFicheCorrespondanceCahierTexte::ChoisirNouveauCours(int32_t rang, uint32_t cours) {
  const uint32_t ancien = Ligne(rang).AncienCours;
  if (ancien == 0) return false;
  const bool conflit = std::any_of(lignes_.begin(), lignes_.end(), [&](const TLigneReassociation& l) {
    // A conflict is a content already in the base on the chosen course for the same weeks.
    // Accepting it leads to a merge when the choices are applied.
    return l.AncienCours == ancien && l.Contenu != 0 && AutreContenuMemesSemaines(cours, l.Contenu) != 0;
  });
  if (conflit && AfficherMessage(true, Traduire("EcnCorrespondanceCahierTexteConfirmeNouveauCours"), "",
                                 kmConfirmation, 1 | 2) != reponseOui)
    return false;
  for (TLigneReassociation& l : lignes_)
    if (l.AncienCours == ancien) l.NouveauCours = cours;
  return true;
}

// False keeps the window open and leaves the recorded result as it was. Only 1 accepts the
// choices; any other value closes after telling the user that the import is cancelled.
bool TFicheCorrespondanceCahierTexte::Fermer(int32_t resultat) {
  if (resultat == 1) {
    // Contents left without a new course are deleted when the choices are applied, so the user has
    // to confirm first.
    const bool sansCours = std::any_of(lignes_.begin(), lignes_.end(),
                                       [](const TLigneReassociation& l) { return !l.Entete && l.NouveauCours == 0; });
    if (sansCours && AfficherMessage(true, Traduire("EcnCorrespondanceCahierTexteConfirmeSuppression"), "",
                                     kmConfirmation, 1 | 2) != reponseOui)
      return false;
  } else {
    AfficherMessage(true, Traduire("EcnCorrespondanceCahierTexteAnnulationImport"), "", kmInformation, bmOk);
  }
  resultat_ = resultat;
  return true;
}

// Holds the function that runs the window. It must be installed before an import, since
// ReassocierCahiersDeTextes takes its absence as a refusal.
TServicesFicheCorrespondanceCahierTexte& ServicesFicheCorrespondanceCahierTexte() {
  static TServicesFicheCorrespondanceCahierTexte services;
  return services;
}

// ---------------------------------------------------------------- applying the choices

void FusionnerContenuDeCours(uint32_t contenu, uint32_t autre) {
  TTableDomaine& contenus = TableContenuDeCours();
  const TArticleContenuDeCours source = LireContenu(contenu);
  std::string texte;
  if (source.Texte != 0) LireTexteLong(source.Texte, texte);
  {
    TTableDomaine::TPosition position(contenus);
    // Leaves before anything is changed, so the content is not deleted when there is nowhere to
    // pour it.
    if (!LireArticleXi(contenus.Xi(), autre)) return;
    const TArticleContenuDeCours cible = ContenuDeCoursCourant();
    if (!texte.empty()) {
      if (cible.Texte != 0) {
        std::string sien;
        LireTexteLong(cible.Texte, sien);
        // "A" on the target and "B" on the source give "A B". The text is replaced under the same
        // reference, so the content record needs no change here.
        RemplacerTexteLong(cible.Texte, sien.empty() ? texte : sien + " " + texte);
      } else if (const uint32_t reference = CreerChaineTexteLong(texte)) {
        // The modification applies to the current record, so the target is read again just before
        // it.
        LireArticleXi(contenus.Xi(), autre);
        ModifierTexteContenuDeCoursCourant(reference);
      }
    }
    if (cible.Categorie == 0 && source.Categorie != 0) {
      LireArticleXi(contenus.Xi(), autre);
      ModifierCategorieContenuDeCoursCourant(source.Categorie);
    }
  }
  // The homework, each with its documents, then the content's own documents, made again on the
  // other content before this one goes (its deletion takes what hangs on it; a document left
  // without link would go with it).
  std::vector<TArticleTravailAFaire> travaux;
  // The homework is gathered first and created afterwards, so that the walk does not run over a
  // table that is growing. Answering false carries the walk on to the next record.
  ParcourirTravauxAFaireDuContenuDeCours(contenu, [&] { return travaux.push_back(TravailAFaireCourant()), false; });
  for (const TArticleTravailAFaire& t : travaux) {
    const uint32_t ancien = TableTravailAFaire().DonnerReference(t.Ident);
    uint32_t nouveau = 0;
    {
      TTableDomaine::TPosition position(TableTravailAFaire());
      if (CreerTravailAFaire(t.Texte.Lire(), t.Genre, autre, t.Date)) nouveau = TableTravailAFaire().NumeroCourant();
    }
    if (nouveau == 0) continue;
    std::vector<uint32_t> documents;
    ParcourirDocumentsJointsDuTravailAFaire(ancien, [&] { return documents.push_back(LienDocumentJointCourant().Document), false; });
    for (uint32_t d : documents) CreerLienDocumentJoint(d, nouveau, autre);
  }
  std::vector<uint32_t> documents;
  ParcourirDocumentsJointsDuContenuDeCoursSansTravail(
      contenu, [&] { return documents.push_back(LienDocumentJointCourant().Document), false; });
  // 0 stands for no homework: these documents hang directly on the content.
  for (uint32_t d : documents) CreerLienDocumentJoint(d, 0, autre);
  SupprimerContenuDeCoursParNumero(contenu);
}

// Carries out the choices, one content at a time: deleted without a new course, merged when the
// new course already has a content for the same weeks, otherwise moved to that course.
void AppliquerReassociation(const std::vector<TLigneReassociation>& lignes) {
  std::vector<const TLigneReassociation*> ordre;
  for (const TLigneReassociation& l : lignes)
    if (!l.Entete && !l.LigneAncienCours && l.Contenu != 0) ordre.push_back(&l);
  // Sorting by content number makes the outcome independent of the display. If contents 5 and 9
  // cover the same weeks and both go to course 40, 5 is moved first, then 9 finds it there and is
  // merged into it.
  std::sort(ordre.begin(), ordre.end(), [](const auto* a, const auto* b) {
    return std::tie(a->Contenu, a->AncienCours, a->NouveauCours) < std::tie(b->Contenu, b->AncienCours, b->NouveauCours);
  });
  for (const TLigneReassociation* l : ordre) {
    // A content may have gone since the lines were built.
    if (!TableContenuDeCours().Existe(l->Contenu)) continue;
    if (l->NouveauCours == 0) {
      SupprimerContenuDeCoursParNumero(l->Contenu);
    } else if (const uint32_t autre = AutreContenuMemesSemaines(l->NouveauCours, l->Contenu)) {
      FusionnerContenuDeCours(l->Contenu, autre);
    } else {
      TTableDomaine::TPosition position(TableContenuDeCours());
      if (LireArticleXi(TableContenuDeCours().Xi(), l->Contenu)) ModifierCoursContenuDeCoursCourant(l->NouveauCours);
    }
  }
}

// True when the choices were applied or there was nothing to ask, either because no content was
// given or because none belongs to a copied course. False when the window was refused or could not
// be run, in which case no content was touched.
bool ReassocierCahiersDeTextes(const TCopieCoursImport& copie, const std::vector<uint32_t>& contenus) {
  if (contenus.empty()) return true;
  TFicheCorrespondanceCahierTexte fiche(copie, contenus);
  if (fiche.EstVide()) return true;
  const auto& executer = ServicesFicheCorrespondanceCahierTexte().Executer;
  // Without an installed window the result is 2, handled like a cancellation, so nothing is
  // deleted or moved without the user's agreement.
  const int32_t resultat = executer ? executer(fiche) : 2;
  if (resultat != 1) return false;
  AppliquerReassociation(fiche.Lignes());
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(ReassociationCahiersDeTextes_ServicesFicheCorrespondanceCahierTexte, ServicesFicheCorrespondanceCahierTexte())

}  // namespace korvale
