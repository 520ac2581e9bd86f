#include "domain/structure/KorConversionAbsencesProfesseur.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorCours.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

namespace {
using TAncienne = TArticleAbsenceProfesseurAncienne;

// The course key on class, group, place, subject, duration and kind: the course identical to
// one about to be made.
constexpr int32_t CLE_COURS_IDENTIQUE = 8;

// The work table: the old records in reading order, unique on teacher, reason and start.
struct TTableAnciennes {
  std::vector<TAncienne> articles;
  std::set<std::tuple<uint32_t, uint32_t, int32_t>> cles;
};
std::unique_ptr<TTableAnciennes>& TableAnciennes() {
  static std::unique_ptr<TTableAnciennes> table;
  return table;
}

TypeDomaineHebdomadaire SemaineConvertie(int32_t semaine) {
  TypeDomaineHebdomadaire d;
  d.Ajouter(semaine);
  return d;
}

// The work records of each teacher by start (ties in reading order).
class TIndexAnciennes {
 public:
  explicit TIndexAnciennes(const std::vector<TAncienne>& articles) {
    for (const TAncienne& a : articles) parProfesseur_.push_back(&a);
    std::stable_sort(parProfesseur_.begin(), parProfesseur_.end(), [](const TAncienne* x, const TAncienne* y) {
      return std::tie(x->Professeur, x->Debut) < std::tie(y->Professeur, y->Debut);
    });
  }
  // The records of `professeur` whose span meets [debut, fin].
  std::vector<const TAncienne*> Chevauchant(uint32_t professeur, int32_t debut, int32_t fin) const {
    std::vector<const TAncienne*> trouves;
    auto it = std::lower_bound(parProfesseur_.begin(), parProfesseur_.end(), professeur,
                               [](const TAncienne* a, uint32_t p) { return a->Professeur < p; });
    for (; it != parProfesseur_.end() && (*it)->Professeur == professeur && (*it)->Debut <= fin; ++it)
      if ((*it)->Fin >= debut) trouves.push_back(*it);
    return trouves;
  }

 private:
  std::vector<const TAncienne*> parProfesseur_;
};

enum TGenreMorceauAbsence : uint8_t { MA_Aucun = 0, MA_Annulation = 1, MA_Remplacement = 2, MA_Permanence = 3 };
struct TMorceauAbsence {
  uint8_t Genre = MA_Aucun;
  int32_t Debut = 0;  // weekly place
  int32_t Duree = 0;
  uint32_t Matiere = 0;
  std::vector<uint32_t> Professeurs;
};

// One normal course converted week by week.
class TConversionCours {
 public:
  TConversionCours(const TIndexAnciennes& index, uint32_t cours) : index_(index), numero_(cours) {
    CopierArticleXi(TableCours().Xi(), cours, &cours_);
    professeurs_ = DonnerProfesseursDeCoursDeReference(cours);
  }

  void Convertir() {
    if (cours_.Duree == 0) return;
    for (int32_t semaine = 1; semaine <= 52; ++semaine)
      if (cours_.Domaine.Contient(semaine)) ConvertirSemaine(semaine);
  }

 private:
  int32_t Place() const { return static_cast<int32_t>(cours_.Place); }
  int32_t Duree() const { return static_cast<int32_t>(cours_.Duree); }

  void ConvertirSemaine(int32_t semaine) {
    // The absences of each teacher that meet the slot this week.
    const int32_t debutAnnuel = DonnerPlaceAnnuelle(Place(), semaine);
    const int32_t finAnnuelle = DonnerPlaceAnnuelle(Place() + Duree() - 1, semaine);
    std::map<uint32_t, std::vector<const TAncienne*>> absences;
    size_t n = 0;
    for (uint32_t p : professeurs_) {
      std::vector<const TAncienne*> a = index_.Chevauchant(p, debutAnnuel, finAnnuelle);
      if (a.empty()) continue;
      n = std::max(n, a.size());
      absences[p] = std::move(a);
    }
    if (n == 0) return;

    std::vector<TMorceauAbsence> morceaux;
    int32_t consomme = 0, premier = 0;
    for (size_t i = 0; i < n; ++i) {
      TMorceauAbsence m{MA_Aucun, Place(), Duree(), cours_.Matiere, {}};
      for (uint32_t p : professeurs_) {
        auto it = absences.find(p);
        if (it == absences.end()) {
          m.Professeurs.push_back(p);  // present: teaches the piece
          if (m.Genre == MA_Aucun) m.Genre = MA_Remplacement;
          continue;
        }
        const TAncienne& a = *it->second[std::min(i, it->second.size() - 1)];
        Restreindre(m, a, semaine, consomme);
        if (a.Remplacement == -1) {
          m.Genre = MA_Permanence;
        } else if (a.Remplacement > 0) {
          const uint32_t remplacant = ResoudreRemplacant(uint32_t(a.Remplacement), m, semaine);
          if (remplacant != 0) {
            m.Genre = MA_Remplacement;
            m.Professeurs.push_back(remplacant);
          } else {
            m.Genre = MA_Annulation;
          }
        }
      }
      consomme += m.Duree;
      premier = i == 0 ? m.Debut : std::min(premier, m.Debut);
      morceaux.push_back(std::move(m));
    }

    Annuler(absences, semaine);
    if (consomme < Duree()) {
      // What no piece covers is taught as usual, as a substitute course of the course's teachers.
      const int32_t debut = Place() + (Place() >= premier ? consomme : 0);
      const uint32_t reste = FaireCours(MA_Remplacement, debut, Duree() - consomme, cours_.Matiere, professeurs_, semaine);
      const auto& crochets = CrochetsConversionAbsencesProfesseur();
      if (reste != 0 && crochets.DeplacerContenus) crochets.DeplacerContenus(numero_, reste, semaine);
    }
    // A piece left without a place (the slot already taken by the pieces before it) makes nothing.
    for (const TMorceauAbsence& m : morceaux)
      if ((m.Genre == MA_Remplacement || m.Genre == MA_Permanence) && m.Duree > 0)
        FaireCours(m.Genre, m.Debut, m.Duree, m.Matiere, m.Professeurs, semaine);
  }

  // The piece narrows to the part of the slot the absence covers this week; the pieces together
  // never exceed the course's duration.
  void Restreindre(TMorceauAbsence& m, const TAncienne& a, int32_t semaine, int32_t consomme) const {
    int32_t semaineDebut = 0, semaineFin = 0;
    bool ouvre = false;
    const int32_t debut = DecomposerPlaceAnnuelle(a.Debut, semaineDebut, ouvre);
    const int32_t fin = DecomposerPlaceAnnuelle(a.Fin, semaineFin, ouvre);
    int32_t finMorceau = m.Debut + m.Duree - 1;
    if (semaineDebut == semaine && debut >= m.Debut && debut <= finMorceau) m.Debut = debut;
    if (semaineFin == semaine && fin >= m.Debut && fin <= finMorceau) finMorceau = fin;
    m.Duree = finMorceau - m.Debut + 1;
    if (consomme + m.Duree > Duree()) m.Duree = Duree() - consomme;
    if (a.Matiere != 0) m.Matiere = a.Matiere;
  }

  // The substitute, unless absent over the piece: then his own substitute (one level), else none.
  uint32_t ResoudreRemplacant(uint32_t remplacant, const TMorceauAbsence& m, int32_t semaine) const {
    const std::vector<const TAncienne*> absent = index_.Chevauchant(
        remplacant, DonnerPlaceAnnuelle(m.Debut, semaine), DonnerPlaceAnnuelle(m.Debut + m.Duree - 1, semaine));
    if (absent.empty()) return remplacant;
    return absent.front()->Remplacement > 0 ? uint32_t(absent.front()->Remplacement) : 0;
  }

  // The course is cancelled this week by each absence of its teachers.
  void Annuler(const std::map<uint32_t, std::vector<const TAncienne*>>& absences, int32_t semaine) const {
    for (uint32_t p : professeurs_) {
      auto it = absences.find(p);
      if (it == absences.end()) continue;
      for (const TAncienne* a : it->second) {
        if (!RechercherAbsenceProfesseurDeProfesseur(a->Professeur, a->Motif, a->Debut)) continue;
        const int32_t cause = static_cast<int32_t>(TableAbsenceProfesseur().NumeroCourant());
        if (RechercherAnnulationCoursDeCoursEtCause(numero_, cause)) {
          TypeDomaineHebdomadaire d = AnnulationCoursCourante().Domaine;
          if (d.Contient(semaine)) continue;
          d.Ajouter(semaine);
          ModifierDomaineAnnulationCours(d);
        } else {
          CreerAnnulationCours(numero_, cause, SemaineConvertie(semaine));
        }
      }
    }
  }

  // The substitute course (or study period) of the piece for the week, made or widened, and
  // linked to the normal course; its record number (0: none could be made).
  uint32_t FaireCours(uint8_t genre, int32_t debut, int32_t duree, uint32_t matiere,
                      const std::vector<uint32_t>& professeurs, int32_t semaine) const {
    if (matiere == 0) matiere = cours_.Matiere;
    const bool appel = cours_.DomaineAppel.Contient(semaine);
    uint32_t fait = Existant(genre, debut, duree, matiere, professeurs);
    if (fait != 0) {
      TableCours().SurReference(fait, [&] {
        TypeDomaineHebdomadaire domaine = CoursCourant().Domaine, domaineAppel = CoursCourant().DomaineAppel;
        domaine.Ajouter(semaine);
        if (appel) domaineAppel.Ajouter(semaine);
        return ModifierDomaineCoursEtAppel(domaine, domaineAppel);
      });
    } else {
      TArticleCours n = cours_;
      n.NumeroExterne = 0;
      n.Genre = genre;
      n.Matiere = matiere;
      n.Place = static_cast<uint32_t>(debut);
      n.Duree = static_cast<uint32_t>(duree);
      n.Domaine = SemaineConvertie(semaine);
      n.DomaineAppel = appel ? SemaineConvertie(semaine) : TypeDomaineHebdomadaire{};
      n.DomaineAppelProfesseur = IntersecterDomaines(cours_.DomaineAppelProfesseur, n.Domaine);
      if (!CreerCours(n)) return 0;
      fait = TableCours().NumeroCourant();
      // A study period has no teacher of its own.
      if (genre == MA_Remplacement)
        for (uint32_t p : professeurs) CreerRelationCoursProfesseur(fait, p);
    }
    if (RechercherRelationCoursSubstitutExacte(numero_, fait)) {
      TypeDomaineHebdomadaire d = RelationCoursSubstitutCourante().Domaine;
      d.Ajouter(semaine);
      ModifierDomaineRelationCoursSubstitut(d);
    } else {
      CreerRelationCoursSubstitut(numero_, fait, SemaineConvertie(semaine));
    }
    return fait;
  }

  // A course of that kind, the normal course's class and group, the place, subject and duration,
  // taught by none but the piece's teachers (a substitute course: replacing this normal course).
  uint32_t Existant(uint8_t genre, int32_t debut, int32_t duree, uint32_t matiere,
                    const std::vector<uint32_t>& professeurs) const {
    TArticleCours m{};
    m.Classe = cours_.Classe;
    m.Groupe = cours_.Groupe;
    m.Place = static_cast<uint32_t>(debut);
    m.Matiere = matiere;
    m.Duree = static_cast<uint32_t>(duree);
    m.Genre = genre;
    const std::vector<uint32_t> candidats = TableCours().NumerosDepuis(CLE_COURS_IDENTIQUE, &m, [&m](const uint8_t* o) {
      const TArticleCours c = ArticleDeOctets<TArticleCours>(o);
      return c.Classe == m.Classe && c.Groupe == m.Groupe && c.Place == m.Place && c.Matiere == m.Matiere &&
             c.Duree == m.Duree && c.Genre == m.Genre;
    });
    for (uint32_t c : candidats) {
      const std::vector<uint32_t> siens = DonnerProfesseursDeCoursDeReference(c);
      const bool parmi = std::all_of(siens.begin(), siens.end(), [&](uint32_t p) {
        return std::find(professeurs.begin(), professeurs.end(), p) != professeurs.end();
      });
      if (parmi && (genre != MA_Remplacement || RechercherRelationCoursSubstitutExacte(numero_, c))) return c;
    }
    return 0;
  }

  const TIndexAnciennes& index_;
  const uint32_t numero_;
  TArticleCours cours_{};
  std::vector<uint32_t> professeurs_;
};
}  // namespace

bool ConvertirArticleFichierAncienEnAbsenceProfesseur(const uint8_t* fichier, uint8_t* memoire, int32_t position,
                                                      uint8_t commande) {
  if (commande == CM_Suppression) return true;
  std::unique_ptr<TTableAnciennes>& table = TableAnciennes();
  if (!table) table = std::make_unique<TTableAnciennes>();
  // The absence of today: ident, start, end, reason and teacher.
  TTableDomaine& absences = TableAbsenceProfesseur();
  absences.VersMemoire(DispositionAbsenceProfesseurAncienne(), fichier, memoire, commande);
  const TArticleAbsenceProfesseur lu = ArticleDeOctets<TArticleAbsenceProfesseur>(memoire);
  TAncienne a{};
  a.Position = position;
  a.Ident = lu.Ident;
  a.Debut = lu.Debut;
  a.Fin = lu.Fin;
  a.Motif = lu.Motif;
  a.Professeur = lu.Professeur;
  // Unchecked read: a file record of this layout, whole.
  const int32_t remplacement = static_cast<int32_t>(octets_le::LireU32(fichier + 20));
  a.Remplacement = remplacement == -1   ? -1
                   : remplacement >= 0 ? static_cast<int32_t>(DonnerReferenceIdentFichier(".PRO", remplacement))
                                        : 0;
  a.Matiere = DonnerReferenceIdentFichier(".MAT", static_cast<int32_t>(octets_le::LireU32(fichier + 24)));
  if (commande != CM_Creation) return true;
  if (!table->cles.emplace(a.Professeur, a.Motif, a.Debut).second) return false;
  table->articles.push_back(a);
  return true;
}

bool AjouterAbsenceProfesseurAncienne(const TArticleAbsenceProfesseurAncienne& absence) {
  std::unique_ptr<TTableAnciennes>& table = TableAnciennes();
  if (!table) table = std::make_unique<TTableAnciennes>();
  if (!table->cles.emplace(absence.Professeur, absence.Motif, absence.Debut).second) return false;
  table->articles.push_back(absence);
  return true;
}

void LibererAbsencesProfesseurAnciennes() { TableAnciennes().reset(); }

uint32_t DonnerNombreAbsencesProfesseurAnciennes() {
  return TableAnciennes() ? static_cast<uint32_t>(TableAnciennes()->articles.size()) : 0;
}
bool ExisteTableAbsencesProfesseurAnciennes() { return TableAnciennes() != nullptr; }

bool ConvertirAbsencesProfesseurAnciennes(bool forcer) {
  if (!forcer) {
    TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
    if (base == nullptr || !EstVersionAnterieure(base->DonnerVersion(), {8, 0, 1}) ||
        !base->EstOperationEnCours(OP_Conversion))
      return false;
  }
  if (!TableAnciennes()) return false;
  const std::unique_ptr<TTableAnciennes> table = std::move(TableAnciennes());  // freed on every way out
  if (forcer)
    for (const TAncienne& a : table->articles) {
      TArticleAbsenceProfesseur n{};
      n.Debut = a.Debut;
      n.Fin = a.Fin;
      n.Motif = a.Motif;
      n.Professeur = a.Professeur;
      CreerAbsenceProfesseur(n);
    }
  if (table->articles.empty() || TableCours().Xi() == nullptr) return false;
  // The normal courses as they stand before the conversion adds its own.
  std::vector<uint32_t> normaux;
  ParcourirCours([&normaux] {
    if (CoursCourant().Genre == GC_Normal) normaux.push_back(TableCours().NumeroCourant());
    return false;
  });
  const TIndexAnciennes index(table->articles);
  size_t traites = 0;
  for (uint32_t cours : normaux) {
    if (!TableCours().Existe(cours)) continue;
    TConversionCours(index, cours).Convertir();
    ++traites;
  }
  return traites < normaux.size();
}

bool ConvertirAbsencesProfesseurApresChargement() { return ConvertirAbsencesProfesseurAnciennes(false); }

}  // namespace korvale
