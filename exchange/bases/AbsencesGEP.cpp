/*
 * Carries a base's absence-side tables through a GEP import. Before the import, a table's raw
 * records are copied into a process-wide store keyed by file extension, and the table is emptied;
 * afterwards the store either refills the table or is dropped. In between, the conversion turns
 * the GEP entries into base records, then puts the follow-ups back, matching old and new sources
 * by student and start place. That matching reads the stored absences and lateness, so the
 * conversion has to run while they are still set aside.
 */
#include "exchange/bases/AbsencesGEP.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequence.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/NetXi.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/StructuresGEP.h"

namespace korvale {

namespace {

constexpr const char* UNITE = "AbsencesGEP";

// The records of one table as they were when it was set aside (its memory records, in record
// number order: record n is `Articles[n - 1]`).
struct TTableGardee {
  int32_t Taille = 0;
  std::vector<std::vector<uint8_t>> Articles;
};

// Shared by the hooks below and not locked; an entry lives from `Garder` until `Rendre` or the
// abandon hook erases it.
std::map<std::string, TTableGardee>& TablesGardees() {
  static std::map<std::string, TTableGardee> tables;
  return tables;
}

std::vector<const char*> ExtensionsDe(TTableMiseDeCote table) {
  switch (table) {
    case TTableMiseDeCote::Sequences: return {".SEQ"};
    case TTableMiseDeCote::Absences: return {".ABE", ".ABF"};
    case TTableMiseDeCote::Retards: return {".RET"};
    case TTableMiseDeCote::Suivis: return {".SUI"};
  }
  return {};
}

PXi XiDe(const char* extension) {
  TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr ? t->Xi() : nullptr;
}

// The table freed of its records and made anew, empty.
void Vider(const char* extension) {
  if (TTableDomaine* t = DonnerTableDomaine(extension); t != nullptr && t->Table() != nullptr) t->Table()->CreerTableXi();
}

// Copies the table's records aside and leaves it empty; false when the base has no such table.
bool Garder(const char* extension) {
  TTableDomaine* t = DonnerTableDomaine(extension);
  if (t == nullptr || t->Xi() == nullptr) return false;
  TTableGardee gardee;
  gardee.Taille = DonnerTailleArticleXi(t->Xi());
  const uint32_t nombre = t->Nombre();
  for (uint32_t numero = 1; numero <= nombre; ++numero) {
    std::vector<uint8_t> article(size_t(gardee.Taille));
    if (CopierArticleXi(t->Xi(), numero, article.data())) gardee.Articles.push_back(std::move(article));
  }
  // Emptied after the loop above has read the records. The record size is stored with them, so
  // that `ArticleGarde` can check it before reading a structure out of the bytes.
  Vider(extension);
  TablesGardees()[extension] = std::move(gardee);
  return true;
}

// The table emptied of what the import put there and refilled with the records set aside.
void Rendre(const char* extension) {
  const auto it = TablesGardees().find(extension);
  if (it == TablesGardees().end()) return;
  Vider(extension);
  if (PXi xi = XiDe(extension)) {
    for (const std::vector<uint8_t>& article : it->second.Articles) AjouterDepuisXi(xi, article.data());
  }
  TablesGardees().erase(it);
}

const TTableGardee* Gardee(const char* extension) {
  const auto it = TablesGardees().find(extension);
  return it == TablesGardees().end() ? nullptr : &it->second;
}

template <typename A>
std::optional<A> ArticleGarde(const char* extension, uint32_t numero) {
  const TTableGardee* t = Gardee(extension);
  // Record numbers start at 1: with three stored records, 1 to 3 answer and 0 or 4 gives nothing.
  // The size test keeps the copy below within the stored bytes.
  if (t == nullptr || numero == 0 || numero > t->Articles.size() || t->Taille < int32_t(sizeof(A))) return std::nullopt;
  A a;
  std::memcpy(&a, t->Articles[numero - 1].data(), sizeof(A));
  return a;
}

// The record of the new table that stands where the set-aside one stood: same student, same
// start place (0: none).
uint32_t NouvelleSource(uint8_t genre, uint32_t ancienne) {
  if (genre == 0) {
    const std::optional<TArticleAbsence> a = ArticleGarde<TArticleAbsence>(".ABE", ancienne);
    if (!a || TableAbsence().Xi() == nullptr) return 0;
    uint32_t trouve = 0;
    TTableDomaine::TPosition position(TableAbsence());
    TableAbsence().Parcourir([&] {
      const TArticleAbsence& n = AbsenceCourante();
      // The end place is not compared, so a new absence that starts at the same place but ends
      // elsewhere still takes over the follow-up. The first match ends the walk.
      if (n.Eleve == a->Eleve && n.PlaceDebut == a->PlaceDebut) trouve = TableAbsence().NumeroCourant();
      return trouve != 0;
    });
    return trouve;
  }
  const std::optional<TArticleRetard> r = ArticleGarde<TArticleRetard>(".RET", ancienne);
  if (!r || TableRetard().Xi() == nullptr) return 0;
  uint32_t trouve = 0;
  TTableDomaine::TPosition position(TableRetard());
  TableRetard().Parcourir([&] {
    const TArticleRetard& n = RetardCourant();
    if (n.Eleve == r->Eleve && n.Place == r->Place) trouve = TableRetard().NumeroCourant();
    return trouve != 0;
  });
  return trouve;
}

// The follow-ups set aside go back into the new follow-up table: those of an absence or a
// lateness name the record that replaced theirs (and go when none did), the others as they were.
void RelierSuivis() {
  const TTableGardee* suivis = Gardee(".SUI");
  PXi xi = XiDe(".SUI");
  if (suivis == nullptr || xi == nullptr || suivis->Taille < int32_t(sizeof(TArticleSuivi))) return;
  // The loop works on a copy of each record, so the stored bytes keep the old source numbers and
  // `Rendre` can still restore the table as it was.
  for (std::vector<uint8_t> article : suivis->Articles) {
    TArticleSuivi s;
    std::memcpy(&s, article.data(), sizeof s);
    if (s.GenreSource <= 1) {
      s.Source = NouvelleSource(s.GenreSource, s.Source);
      if (s.Source == 0) continue;
      std::memcpy(article.data(), &s, sizeof s);
    }
    AjouterDepuisXi(xi, article.data());
  }
}

void Convertir(bool) {
  // The conversion comes before the relinking, since `RelierSuivis` looks for the new records by
  // student and place and drops a follow-up when it finds none.
  ConvertirAbsencesEtRetardsGEP();
  RelierSuivis();
  if (TableMotifAbsence().Xi() != nullptr) CreerMotifsAbsenceParDefaut();
  if (TableMotifRetard().Xi() != nullptr) CreerMotifsRetardParDefaut();
}

}  // namespace

uint32_t ConvertirAbsencesEtRetardsGEP() {
  if (!TablesGEP()) return 0;
  uint32_t faits = 0;
  for (const TAbsenceGEP& a : TablesGEP()->Absences) {
    // A negative place means the sequence has none in the base. Otherwise it is added to the place
    // of the date: a date at 480 and a sequence starting at 4 give 484.
    const int32_t debut = DonnerPremierePlaceSequence(a.SequenceDebut);
    if (debut < 0 || a.Eleve == 0) continue;
    const int32_t placeDebut = DonnerPlaceDeDate(a.DateDebut) + debut;
    if (a.Absence) {
      const int32_t fin = DonnerDernierePlaceSequence(a.SequenceFin);
      // An end sequence without places gives -1, which lies below a valid start and so fails the
      // `placeFin < placeDebut` test.
      const int32_t placeFin = fin < 0 ? -1 : DonnerPlaceDeDate(a.DateFin) + fin;
      if (placeDebut < 0 || placeFin < placeDebut || TableAbsence().Xi() == nullptr) continue;
      faits += CreerAbsenceEleve(a.Eleve, uint32_t(placeDebut), uint32_t(placeFin), a.Motif, 0) ? 1 : 0;
    } else {
      if (placeDebut < 0 || TableRetard().Xi() == nullptr) continue;
      faits += CreerRetard(a.Eleve, uint32_t(placeDebut), a.Motif, 0, {}, uint32_t(a.MinutesRetard)) ? 1 : 0;
    }
  }
  return faits;
}

void InstallerAbsencesGEP() {
  TServicesAssistantImport& s = ServicesAssistantImport();
  s.MettreDeCote.Installer(UNITE, [](TTableMiseDeCote table) {
    bool garde = false;
    // The call stands before the `||`: the other way round, a success on .ABE would short-circuit
    // .ABF, which would then be neither copied nor emptied.
    for (const char* extension : ExtensionsDe(table)) garde = Garder(extension) || garde;
    return garde;
  });
  s.Remettre.Installer(UNITE, [](TTableMiseDeCote table) {
    for (const char* extension : ExtensionsDe(table)) Rendre(extension);
  });
  // Dropping the copies leaves the tables as the import made them; `Rendre` then has nothing to
  // put back.
  s.Abandonner.Installer(UNITE, [](TTableMiseDeCote table) {
    for (const char* extension : ExtensionsDe(table)) TablesGardees().erase(extension);
  });
  s.ConvertirAbsencesGEP.Installer(UNITE, Convertir);
}

}  // namespace korvale
