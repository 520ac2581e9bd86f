/*
 * Exports base data as comma-separated text files, one line per record and no heading line. The
 * table `fichiers` ties each file name to the function that makes its lines; the single exports
 * and the full export both go through it. Lines are built whole in memory, mostly by
 * `LignesDeTable`, before `EcrireFichierARD` opens the file. Fields are not quoted, so texts taken
 * from the base have to pass through `ValeurARD` first.
 */
#include "exchange/bases/ExportARD.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

using TLignes = std::vector<std::vector<std::string>>;

// The lines of the records of `table` in the order of key `cle` that `garder` keeps (asked
// with the record current), each made by `ligne`; the table's position is kept.
TLignes LignesDeTable(TTableDomaine& table, int32_t cle, const std::function<bool()>& garder,
                      const std::function<std::vector<std::string>()>& ligne) {
  TLignes lignes;
  table.ParcourirNumeros(table.Numeros(cle, garder), [&] {
    lignes.push_back(ligne());
    return false;
  });
  return lignes;
}

std::string Nombre(uint32_t n) { return std::to_string(n); }
template <class A>
const A& Courant(TTableDomaine& table) {
  // No check is made that `A` is the record type of `table`. The reference points into the table's
  // buffer, so it is good just while that record stays current.
  return *reinterpret_cast<const A*>(table.Article());
}

// Writes `lignes` to `chemin`; a failure is shown with its key and the file name.
bool EcrireFichierARD(const std::string& chemin, const TLignes& lignes) {
  const std::string nom = std::filesystem::path(chemin).filename().string();
  // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would turn it into
  // "\r\r\n".
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  if (!f) {
    AfficherMessage(true, Traduire("KorExportARDErreurCreation") + " " + nom, "", kmAlerte, bmOk);
    return false;
  }
  for (const std::vector<std::string>& ligne : lignes) {
    // The comma goes before each field but the first, so an empty field still holds its column.
    for (size_t i = 0; i < ligne.size(); ++i) f << (i ? "," : "") << ligne[i];
    f << "\r\n";
  }
  // Buffered data may reach the disk only at the close, so the state is tested after it. A file
  // cut short is removed rather than left to pass for a complete one; the `error_code` form keeps
  // a failed removal from throwing.
  f.close();
  if (!f) {
    std::error_code erreur;
    std::filesystem::remove(chemin, erreur);
    AfficherMessage(true, Traduire("KorExportARDErreurEcriture") + " " + nom, "", kmAlerte, bmOk);
    return false;
  }
  return true;
}

struct TFichierARD {
  const char* Nom;
  TLignes (*Lignes)();
};

TLignes LignesEleves() {
  // Dates count in days, and both ends are included: from 1 September, 364 days lead to 31 August
  // when no 29 February falls between. The class exported is the one held on that last day.
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  return LignesDeTable(TableEleve(), 1, [] { return EleveCourant().Historique == 0; }, [=] {
    const TArticleEleve& e = EleveCourant();
    std::vector<std::string> ligne = {Nombre(e.Ident), ValeurARD(e.Nom.Lire()), ValeurARD(e.Prenom.Lire()),
                                      e.DateNaissance == 0 ? "" : DateCourteVersTexte(e.DateNaissance),
                                      ValeurARD(DonnerLibelleRegimeEleve(false, false)),
                                      ValeurARD(DonnerNomClasseEleveALaDate(fin))};
    // The groups, each made safe, then joined by ", " as the peer expects.
    const std::string separateur = "\x01";
    std::string groupes = DonnerGroupesEleve(separateur, debut, fin), liste;
    // The loop ends at the piece with no separator after it; empty pieces are dropped, and an
    // empty list is not entered at all.
    for (size_t p = 0; !groupes.empty();) {
      const size_t q = groupes.find(separateur, p);
      const std::string groupe = groupes.substr(p, q == std::string::npos ? std::string::npos : q - p);
      if (!groupe.empty()) liste += (liste.empty() ? "" : ", ") + ValeurARD(groupe);
      if (q == std::string::npos) break;
      p = q + separateur.size();
    }
    ligne.push_back(liste);
    return ligne;
  });
}

TLignes LignesProfesseurs() {
  return LignesDeTable(
      TableProfesseur(), 1,
      [] {
        const TArticleProfesseur& p = ProfesseurCourant();
        // One of the two names is enough to be exported; a teacher with neither is left out.
        return !(p.Nom.Lire().empty() && p.Prenom.Lire().empty()) && p.Historique == 0;
      },
      [] {
        const TArticleProfesseur& p = ProfesseurCourant();
        return std::vector<std::string>{Nombre(p.Ident), ValeurARD(p.Nom.Lire()), ValeurARD(p.Prenom.Lire())};
      });
}

TLignes LignesHoraires() {
  TLignes lignes;
  for (int32_t creneau = 1; creneau <= ParametresBase().GrilleHoraire.PlacesParJour; ++creneau)
    lignes.push_back({std::to_string(creneau), ValeurARD(DonnerLibelleHeurePlace(creneau - 1)),
                      ValeurARD(DonnerLibelleFinPlace(creneau - 1))});
  return lignes;
}

TLignes LignesClasses() {
  TTableDomaine& t = TableClasse();
  return LignesDeTable(
      t, 1,
      [&t] {
        const auto& c = Courant<TArticleClasse>(t);
        return !c.Nom.Lire().empty() && c.Historique == 0;
      },
      [&t] {
        return std::vector<std::string>{Nombre(Courant<TArticleClasse>(t).Ident),
                                        ValeurARD(DonnerNomClasseDeReference(t.NumeroCourant()))};
      });
}

TLignes LignesGroupes() {
  TTableDomaine& t = TableGroupe();
  return LignesDeTable(
      t, 1, [&t] { return !Courant<TArticleGroupe>(t).Nom.Lire().empty(); },
      [&t] {
        const auto& g = Courant<TArticleGroupe>(t);
        return std::vector<std::string>{Nombre(g.Ident), ValeurARD(g.Nom.Lire())};
      });
}

TLignes LignesMatieres() {
  return LignesDeTable(TableMatiere(), 1, nullptr, [] {
    const TArticleMatiere& m = MatiereCourante();
    return std::vector<std::string>{Nombre(m.Ident), ValeurARD(m.Code.Lire()), ValeurARD(m.Libelle.Lire()),
                                    ValeurARD(m.LibelleLong.Lire())};
  });
}

TLignes LignesServices() {
  TTableDomaine& t = TableService();
  return LignesDeTable(
      t, 2,
      [&t] {
        const auto& s = Courant<TArticleService>(t);
        // A service with both a class and a group is left out; one with neither still passes if
        // `Pere` is not 0.
        return s.Pere != 0 && !(s.Classe != 0 && s.Groupe != 0);
      },
      [&t] {
        const auto& s = Courant<TArticleService>(t);
        // Column order is service, subject, class, group, teacher. The links go through lookups
        // instead of being written as stored.
        return std::vector<std::string>{Nombre(s.Ident), Nombre(DonnerNumeroMatiere(s.Matiere)),
                                        Nombre(DonnerNumeroClasse(s.Classe)), Nombre(TableGroupe().DonnerIdent(s.Groupe)),
                                        Nombre(DonnerNumeroProfesseur(s.Professeur))};
      });
}

// The names serve as search keys for `Exporter`, so a renamed file must be changed in its export
// function too. The order here is the order of writing.
const TFichierARD fichiers[] = {{"EXP_ELEV.txt", LignesEleves},   {"EXP_PROF.txt", LignesProfesseurs},
                                {"EXP_HEU.txt", LignesHoraires},  {"EXP_CLA.txt", LignesClasses},
                                {"EXP_GRP.txt", LignesGroupes},   {"EXP_MAT.txt", LignesMatieres},
                                {"EXP_SRV.txt", LignesServices}};

bool Exporter(const char* nom, const std::string& chemin) {
  for (const TFichierARD& f : fichiers)
    if (std::string(f.Nom) == nom) return EcrireFichierARD(chemin, f.Lignes());
  // A name not in the table gives false without a message, unlike a failed write.
  return false;
}

}  // namespace

// Replaces one character by one space, so the length is unchanged: "A,B\r\n" becomes "A B" and two
// spaces. An unreplaced comma would shift the columns after it, and a line break would split the
// record.
std::string ValeurARD(std::string valeur) {
  for (char& c : valeur)
    if (c == ',' || c == '\r' || c == '\n') c = ' ';
  return valeur;
}

bool ExporterElevesARD(const std::string& chemin) { return Exporter("EXP_ELEV.txt", chemin); }
bool ExporterProfesseursARD(const std::string& chemin) { return Exporter("EXP_PROF.txt", chemin); }
bool ExporterHorairesARD(const std::string& chemin) { return Exporter("EXP_HEU.txt", chemin); }
bool ExporterClassesARD(const std::string& chemin) { return Exporter("EXP_CLA.txt", chemin); }
bool ExporterGroupesARD(const std::string& chemin) { return Exporter("EXP_GRP.txt", chemin); }
bool ExporterMatieresARD(const std::string& chemin) { return Exporter("EXP_MAT.txt", chemin); }
bool ExporterServicesARD(const std::string& chemin) { return Exporter("EXP_SRV.txt", chemin); }

std::vector<std::string> ExporterARD(const std::string& dossier) {
  const std::filesystem::path d(dossier);
  bool existe = false;
  for (const char* nom : {"EXP_ELEV.txt", "EXP_PROF.txt", "EXP_HEU.txt", "EXP_CLA.txt", "EXP_GRP.txt"})
    existe = existe || std::filesystem::exists(d / nom);
  // Asked once for the whole folder, before anything is written. A refusal returns an empty list,
  // as full success does, so the caller cannot tell them apart by the result.
  if (existe && AfficherMessage(true, Traduire("KorExportARDConfirmationEcraserFichier"), "", kmConfirmation, 1 | 2) !=
                    reponseOui) {
    AfficherMessage(true, Traduire("KorExportARDOperationAnnulee"), "", kmInformation, bmOk);
    return {};
  }
  std::vector<std::string> echecs;
  // A file that fails does not stop the others; its name is kept for the closing message and the
  // result.
  for (const TFichierARD& f : fichiers)
    if (!EcrireFichierARD((d / f.Nom).string(), f.Lignes())) echecs.push_back(f.Nom);
  std::string message = Traduire("KorExportARDConfirmationExportReussi");
  if (!echecs.empty()) {
    message = Traduire("KorExportARDFichiersNonEcrits");
    for (const std::string& nom : echecs) message += "\r\n  " + nom;
  }
  AfficherMessage(true, message, "", echecs.empty() ? kmInformation : kmAlerte, bmOk);
  return echecs;
}

}  // namespace korvale
