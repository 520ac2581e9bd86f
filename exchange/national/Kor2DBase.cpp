#include "exchange/national/Kor2DBase.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ConversionsTexte.h"
#include "netbase/domain/OperationsBase.h"

namespace korvale {
namespace {

bool echecExport = false;

// ---- Sources of values ----
TValeurExport Texte(std::string texte) { return TValeurExport(std::move(texte)); }
TValeurExport Nombre(double valeur) { return TValeurExport(valeur); }
TValeurExport Drapeau(uint8_t valeur) { return Nombre(valeur != 0 ? 1 : 0); }
// A date; day 0 (never set) stays blank.
TValeurExport Date(double jour) { return jour == 0 ? TValeurExport() : Nombre(jour); }

// The current record of `table` as a record of type A.
template <class A>
const A& Courant(TTableDomaine& table) {
  return *reinterpret_cast<const A*>(table.Article());
}
// A copy of record `numero` of `table` (none when it does not exist); the position is kept.
template <class A>
std::optional<A> Lie(TTableDomaine& table, uint32_t numero) {
  std::optional<A> r;
  if (numero != 0) table.SurReference(numero, [&] {
      r = Courant<A>(table);
      return true;
    });
  return r;
}

// Fields taken from a record linked to the current row: `numero` gives its record number (from
// the row), `valeur` the field's value from a copy of it; a missing record gives `absent`.
template <class A>
std::function<TValeurExport()> DuLie(TTableDomaine& (*table)(), std::function<uint32_t()> numero,
                                     std::function<TValeurExport(const A&)> valeur, TValeurExport absent = {}) {
  return [=]() -> TValeurExport {
    const std::optional<A> lie = Lie<A>(table(), numero());
    return lie ? valeur(*lie) : absent;
  };
}

// The fields of the row's record: `valeur` from the current record of the layout's table.
template <class A>
std::function<TValeurExport()> DuCourant(TTableDomaine& (*table)(), std::function<TValeurExport(const A&)> valeur) {
  return [=] { return valeur(Courant<A>(table())); };
}

// The student fields NOMEL, PRENOMEL, DATENAIS (and NATIO when asked) of the row's student.
std::vector<TChampExport> ChampsEleve(std::function<uint32_t()> eleve) {
  return {
      {"NOMEL", tcCaractere, 25, DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Texte(e.Nom.Lire()); })},
      {"PRENOMEL", tcCaractere, 25,
       DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Texte(e.Prenom.Lire()); })},
      {"DATENAIS", tcDate, 8, DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Date(e.DateNaissance); })},
  };
}
TChampExport ChampNatio(std::function<uint32_t()> eleve) {
  return {"NATIO", tcCaractere, 13, DuLie<TArticleEleve>(TableEleve, eleve, [](const auto& e) { return Texte(e.INE.Lire()); }, Texte(""))};
}
// NOMPR, PRENOMPR: the linked teacher, empty when none.
std::vector<TChampExport> ChampsProfesseur(std::function<uint32_t()> professeur) {
  return {
      {"NOMPR", tcCaractere, 30,
       DuLie<TArticleProfesseur>(TableProfesseur, professeur, [](const auto& p) { return Texte(p.Nom.Lire()); }, Texte(""))},
      {"PRENOMPR", tcCaractere, 16,
       DuLie<TArticleProfesseur>(TableProfesseur, professeur, [](const auto& p) { return Texte(p.Prenom.Lire()); }, Texte(""))},
  };
}
// LETTRE, SMS: the labels of letter and SMS types. No unit serves those tables yet, so the
// labels are empty.
std::vector<TChampExport> ChampsModeles() {
  return {{"LETTRE", tcCaractere, 20, [] { return Texte(""); }}, {"SMS", tcCaractere, 20, [] { return Texte(""); }}};
}
std::vector<TChampExport> Joindre(std::initializer_list<std::vector<TChampExport>> parties) {
  std::vector<TChampExport> r;
  for (const auto& p : parties) r.insert(r.end(), p.begin(), p.end());
  return r;
}

const TArticleAbsence& Abs() { return Courant<TArticleAbsence>(TableAbsence()); }
const TArticleRetard& Ret() { return Courant<TArticleRetard>(TableRetard()); }
const TArticleDispense& Disp() { return Courant<TArticleDispense>(TableDispense()); }
bool AbsenceOuverte() { return Abs().PlaceFin == PLACE_ABSENCE_OUVERTE; }
int32_t PlacesParSemaine() {
  const int32_t p = ParametresBase().GrilleHoraire.PlacesParSemaine;
  return p > 0 ? p : 1;
}

TDispositionExport DispositionAbsences() {
  const auto eleve = [] { return Abs().Eleve; };
  return {"KOR_ABSENCE.DBF", TableAbsence, 1, nullptr,
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Abs().Ident); }},
                    {"PLACEDEB", tcNumerique, 6, [] { return Nombre(Abs().PlaceDebut); }},
                    {"PLACEFIN", tcNumerique, 6,
                     [] { return AbsenceOuverte() ? TValeurExport() : Nombre(Abs().PlaceFin); }}},
                   ChampsEleve(eleve),
                   {{"LIBMOTIF", tcCaractere, 28,
                     DuLie<TArticleMotifAbsence>(TableMotifAbsence, [] { return Abs().Motif; },
                                                 [](const auto& m) { return Texte(m.Libelle.Lire()); }, Texte(""))},
                    // Report-card half-days are kept in hundredths.
                    {"DJBUL", tcNumerique, 6, [] { return Nombre(std::round(Abs().DemiJournees / 100.0)); }},
                    {"SANTE", tcNumerique, 1, [] { return Drapeau(Abs().Sante); }},
                    {"COURRIER", tcNumerique, 1, nullptr},
                    {"RECEV", tcNumerique, 1, [] { return Drapeau(Abs().Recevable); }},
                    {"HE", tcNumerique, 1, [] { return Drapeau(Abs().HE); }},
                    {"REGLEE", tcNumerique, 1, [] { return Drapeau(Abs().Reglee); }},
                    ChampNatio(eleve)},
                   ChampsModeles(),
                   {{"SMSSEL", tcNumerique, 1, [] { return Drapeau(Abs().SelectionSMS); }},
                    {"SEL", tcNumerique, 1, [] { return Drapeau(Abs().Selection); }},
                    {"ECH", tcDate, 8, [] { return Date(Abs().Echeance); }}},
                   ChampsProfesseur([] { return Abs().Professeur; })})};
}

TDispositionExport DispositionRetards() {
  const auto eleve = [] { return Ret().Eleve; };
  return {"KOR_RETARD.DBF", TableRetard, 1, nullptr,
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Ret().Ident); }},
                    {"PLACE", tcNumerique, 6, [] { return Nombre(Ret().Place); }}},
                   ChampsEleve(eleve),
                   {{"LIBMOTIF", tcCaractere, 28,
                     DuLie<TArticleMotifRetard>(TableMotifRetard, [] { return Ret().Motif; },
                                                [](const auto& m) { return Texte(m.Libelle.Lire()); }, Texte(""))},
                    {"COURRIER", tcNumerique, 1, nullptr},
                    {"REGLE", tcNumerique, 1, [] { return Drapeau(Ret().Reglee); }},
                    ChampNatio(eleve)},
                   ChampsModeles(),
                   {{"SMSSEL", tcNumerique, 1, [] { return Drapeau(Ret().SelectionSMS); }},
                    {"SEL", tcNumerique, 1, [] { return Drapeau(Ret().Selection); }},
                    {"ECH", tcDate, 8, [] { return Date(Ret().Echeance); }},
                    {"DUREE", tcNumerique, 8, [] { return Nombre(Ret().Duree); }}},
                   ChampsProfesseur([] { return Ret().Professeur; })})};
}

// The reason fields both reason files share; `A` is the reason record.
template <class A>
std::vector<TChampExport> ChampsMotif(TTableDomaine& (*table)()) {
  return {{"IDENT", tcNumerique, 6, DuCourant<A>(table, [](const A& m) { return Nombre(m.Ident); })},
          {"CODE", tcCaractere, 2, DuCourant<A>(table, [](const A& m) { return Texte(m.Code.Lire()); })},
          {"LIBELLE", tcCaractere, 28, DuCourant<A>(table, [](const A& m) { return Texte(m.Libelle.Lire()); })},
          {"COULEUR", tcCaractere, 50, DuCourant<A>(table, [](const A& m) { return Texte(CouleurVersTexte(m.Couleur)); })}};
}

TDispositionExport DispositionMotifsAbsence() {
  using M = TArticleMotifAbsence;
  const auto t = TableMotifAbsence;
  auto champs = ChampsMotif<M>(t);
  champs.push_back({"SANTE", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.Sante); })});
  champs.push_back({"RECEVABLE", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.Recevable); })});
  champs.push_back({"HE", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.HE); })});
  for (auto& c : ChampsModeles()) champs.push_back(c);
  champs.push_back({"DISP", tcNumerique, 1, DuCourant<M>(t, [](const M& m) { return Drapeau(m.Disp); })});
  return {"KOR_MOTIFABS.DBF", TableMotifAbsence, 1,
          [] { return EstMotifEmployeParAbsence(TableMotifAbsence().NumeroCourant()); }, champs};
}

TDispositionExport DispositionMotifsRetard() {
  return {"KOR_MOTIFRET.DBF", TableMotifRetard, 1, [] { return EstMotifRetardCourantUtilise(); },
          Joindre({ChampsMotif<TArticleMotifRetard>(TableMotifRetard), ChampsModeles()})};
}

TDispositionExport DispositionJoursFeries() {
  using J = TArticleJourFerie;
  return {"KOR_JOURFERIE.DBF", TableJourFerie, 1, nullptr,
          {{"NBJFERIE", tcNumerique, 8, [] { return Nombre(TableJourFerie().Nombre()); }},
           {"DATEDEB", tcDate, 8, DuCourant<J>(TableJourFerie, [](const J& j) { return Date(j.Debut); })},
           {"DATEFIN", tcDate, 8, DuCourant<J>(TableJourFerie, [](const J& j) { return Date(j.Fin); })}}};
}

TDispositionExport DispositionDispenses() {
  const auto matiere = [] { return Disp().Matiere; };
  return {"KOR_DISPENSE.DBF", TableDispense, 1, nullptr,
          Joindre({{{"IDENT", tcNumerique, 6, [] { return Nombre(Disp().Ident); }},
                    {"LIBMAT", tcCaractere, 30,
                     DuLie<TArticleMatiere>(TableMatiere, matiere, [](const auto& m) { return Texte(m.LibelleLong.Lire()); })},
                    {"CODEMAT", tcCaractere, 16,
                     DuLie<TArticleMatiere>(TableMatiere, matiere, [](const auto& m) { return Texte(m.Code.Lire()); })}},
                   ChampsEleve([] { return Disp().Eleve; }),
                   {{"DATEDEB", tcDate, 8, [] { return Date(Disp().Debut); }},
                    {"DATEFIN", tcDate, 8, [] { return Date(Disp().Fin); }},
                    {"COM", tcCaractere, 40, [] { return Texte(Disp().Commentaire.Lire()); }}}})};
}

TDispositionExport DispositionConstantes() {
  std::vector<TChampExport> champs = {
      {"PREMDATE", tcDate, 8, [] { return Date(ParametresBase().DebutAnneeScolaire); }},
      {"HEUREPJ", tcNumerique, 2, [] { return Nombre(ParametresBase().GrilleHoraire.HeuresParJour); }},
      {"PLACEPH", tcNumerique, 2, [] { return Nombre(ParametresBase().GrilleHoraire.PlacesParHeure); }},
      {"PREMHEURE", tcCaractere, 5,
       [] {
         const TEntreeHeurePlace* premiere = EntreeHeurePlace(0, false);
         return Texte(premiere ? premiere->Libelle.Lire() : "");
       }},
      {"PLMIJOUR", tcNumerique, 2, [] { return Nombre(ParametresBase().GrilleHoraire.PremierePlaceApresMidi); }}};
  // Worked days, then worked mornings, then worked afternoons, Monday to Sunday.
  static const std::string noms[3][7] = {
      {"JOUROUV0", "JOUROUV1", "JOUROUV2", "JOUROUV3", "JOUROUV4", "JOUROUV5", "JOUROUV6"},
      {"DEMIJ0M", "DEMIJ1M", "DEMIJ2M", "DEMIJ3M", "DEMIJ4M", "DEMIJ5M", "DEMIJ6M"},
      {"DEMIJ0AM", "DEMIJ1AM", "DEMIJ2AM", "DEMIJ3AM", "DEMIJ4AM", "DEMIJ5AM", "DEMIJ6AM"}};
  for (int32_t jour = 0; jour < 7; ++jour)
    champs.push_back({noms[0][jour].c_str(), tcNumerique, 2, [jour] { return Drapeau(ParametresBase().JoursOuvres[jour]); }});
  for (int32_t moitie = 0; moitie < 2; ++moitie)
    for (int32_t jour = 0; jour < 7; ++jour)
      champs.push_back({noms[1 + moitie][jour].c_str(), tcNumerique, 2,
                        [jour, moitie] { return Drapeau(ParametresBase().DemiJourneesOuvrees[2 * jour + moitie]); }});
  return {"KOR_CONSTANTE.DBF", nullptr, 0, nullptr, champs};
}

// The unsettled absences for COBA: places within their week.
TDispositionExport DispositionCOBA() {
  return {"COBA_NEX.DBF", TableAbsence, 1, [] { return Abs().Reglee == 0; },
          {{"IDENT", tcNumerique, 6, [] { return Nombre(Abs().Ident); }},
           {"ID_ELEVE", tcNumerique, 6, [] { return Nombre(TableEleve().DonnerIdent(Abs().Eleve)); }},
           {"DATE_DEB", tcDate, 8, [] { return Date(DonnerDateDePlace(int32_t(Abs().PlaceDebut))); }},
           {"DATE_FIN", tcDate, 8,
            [] { return AbsenceOuverte() ? TValeurExport() : Date(DonnerDateDePlace(int32_t(Abs().PlaceFin))); }},
           {"ID_SDEB", tcNumerique, 8, [] { return Nombre(Abs().PlaceDebut % uint32_t(PlacesParSemaine())); }},
           {"ID_SFIN", tcNumerique, 8,
            [] { return AbsenceOuverte() ? TValeurExport() : Nombre(Abs().PlaceFin % uint32_t(PlacesParSemaine())); }}}};
}

const std::map<std::string, TDispositionExport>& Dispositions() {
  static const std::map<std::string, TDispositionExport> dispositions = [] {
    std::map<std::string, TDispositionExport> m;
    for (TDispositionExport d : {DispositionAbsences(), DispositionRetards(), DispositionMotifsAbsence(),
                                 DispositionMotifsRetard(), DispositionConstantes(), DispositionJoursFeries(),
                                 DispositionDispenses(), DispositionCOBA()})
      m.emplace(d.Fichier, std::move(d));
    return m;
  }();
  return dispositions;
}

void EcrireValeur(TFichierDBase& contexte, const TChampExport& champ, const TValeurExport& valeur) {
  if (!valeur) return;
  if (const std::string* texte = std::get_if<std::string>(&*valeur))
    EcrireChampDBaseEnChaine(contexte, champ.Nom, texte->substr(0, champ.Longueur), true);
  else if (champ.Type == tcDate)
    EcrireChampDBaseEnDate(contexte, champ.Nom, std::get<double>(*valeur));
  else
    EcrireChampDBaseEnNombre(contexte, champ.Nom, std::get<double>(*valeur));
}

// Runs the files of a group in order, every table's position put back at the end; with
// `arreterSurEchec` the files after a failure are not written. Answers the files not written.
std::vector<std::string> ExporterGroupe(const std::string& dossier, std::initializer_list<const char*> fichiers,
                                        bool arreterSurEchec) {
  struct TPositions {
    TPositions() { EmpilerPositionsBase(); }
    ~TPositions() { DepilerPositionsBase(); }
  } positions;
  echecExport = false;
  std::vector<std::string> nonEcrits;
  for (const char* fichier : fichiers) {
    if (echecExport && arreterSurEchec) {
      nonEcrits.push_back(fichier);
      continue;
    }
    if (!ExporterDisposition(dossier, *DonnerDispositionExport(fichier))) {
      echecExport = true;
      nonEcrits.push_back(fichier);
    }
  }
  return nonEcrits;
}

}  // namespace

bool ExporterDisposition(const std::string& dossier, const TDispositionExport& d) {
  TFichierDBase contexte;
  try {
    InitialiserDBase((std::filesystem::path(dossier) / d.Fichier).string(), contexte);
    for (const TChampExport& champ : d.Champs) AjouterChampDBase(champ.Nom, champ.Type, champ.Longueur, 0, contexte);
    std::vector<uint32_t> numeros = d.Table ? d.Table().Numeros(d.Cle, d.Retenir) : std::vector<uint32_t>{0};
    std::optional<TTableDomaine::TPosition> position;
    if (d.Table) position.emplace(d.Table());
    size_t suivant = 0;
    EcrireFichierDBase(
        contexte, nullptr,
        [&](TFichierDBase& c) {
          // A record gone since the list was made is passed over.
          while (suivant < numeros.size() && d.Table && !LireArticleXi(d.Table().Xi(), numeros[suivant])) ++suivant;
          if (suivant >= numeros.size()) return true;
          ++suivant;
          for (const TChampExport& champ : d.Champs)
            if (champ.Source) EcrireValeur(c, champ, champ.Source());
          return false;
        },
        nullptr);
    LibererDBase(contexte);
    return true;
  } catch (const EDBError&) {
    LibererDBase(contexte);
    return false;
  }
}

const TDispositionExport* DonnerDispositionExport(const std::string& fichier) {
  const auto it = Dispositions().find(fichier);
  return it == Dispositions().end() ? nullptr : &it->second;
}

std::vector<std::string> ExporterAbsencesEtRetards(const std::string& dossier) {
  return ExporterGroupe(dossier,
                        {"KOR_ABSENCE.DBF", "KOR_RETARD.DBF", "KOR_MOTIFABS.DBF", "KOR_MOTIFRET.DBF",
                         "KOR_CONSTANTE.DBF", "KOR_JOURFERIE.DBF", "KOR_DISPENSE.DBF"},
                        true);
}

std::vector<std::string> ExporterAbsencesCOBA(const std::string& dossier) {
  return ExporterGroupe(dossier, {"COBA_NEX.DBF"}, false);
}

bool EchecExportDBase() { return echecExport; }

}  // namespace korvale
