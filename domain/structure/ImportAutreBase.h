#pragma once
// Imports from another base: each table that takes records of another base registers, under its
// extension, the callback that the importers run for every record of that base's table. The
// importers (built later) walk the other base's tables and call `ImporterArticleAutreBase`; a
// table with no callback takes nothing.
//
// The callback gets the other base's memory record (its references are that base's record
// numbers), the identifier that the other base's references hold for it, and the importer: its
// form (value lists, or absences and lateness), the key translator in which each table records
// which of its records stands for which of the other base's (".MOS", ".ABE" ...), and what the
// absences-and-lateness form keeps of its run. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

class TTranslateurCle;

// Which import runs: value lists overwrite the local records of the same name with the other
// base's; absences and lateness leave those records as they are and bring the dated records.
enum class TFormeImportateur : uint8_t { ListesValeurs, AbsencesRetards };

struct TImportateurAutreBase {
  TFormeImportateur Forme = TFormeImportateur::ListesValeurs;
  TTranslateurCle& Translateur;
  // The imported absences that are still open (their record numbers here), kept for the run.
  std::vector<uint32_t> AbsencesOuvertes{};
};

// The record of this base that the translator's table `table` gives for `identifiant` (an
// identifier of the other base); 0 for 0 and when none is recorded.
uint32_t TraduireReferenceImport(const TTranslateurCle& translateur, const char* table, uint32_t identifiant);

using TImportArticleAutreBase = void(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur);
// The callbacks by table extension (one unit each). A table's routine that takes the other base's
// record typed (`void(const TArticleX&, uint32_t identifiant, TImportateurAutreBase&)`) is
// installed as it stands: each record is read from its bytes by copy (ArticleDeOctets).
class TImportsAutreBase : public TCrochetsParCle<TImportArticleAutreBase> {
 public:
  using TCrochetsParCle::TCrochetsParCle;
  using TCrochetsParCle::Installer;
  template <class TArticle>
  void Installer(const std::string& cle, const std::string& unite,
                 void (*importer)(const TArticle& article, uint32_t identifiant, TImportateurAutreBase& importateur)) {
    TCrochetsParCle::Installer(cle, unite,
                               [importer](const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& i) {
                                 importer(ArticleDeOctets<TArticle>(article), identifiant, i);
                               });
  }
};
TImportsAutreBase& ImportsAutreBase();
// Runs the callback of `extension` for one record of the other base; false when the table has none.
bool ImporterArticleAutreBase(const std::string& extension, const uint8_t* article, uint32_t identifiant,
                              TImportateurAutreBase& importateur);

}  // namespace korvale
