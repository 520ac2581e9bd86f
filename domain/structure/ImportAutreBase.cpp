/*
 * Runs the import callback registered for a table extension on one record of the other base, and
 * resolves that base's references through the translator's tables.
 */
#include "domain/structure/ImportAutreBase.h"

#include "foundation/text/TranslateurCle.h"

namespace korvale {

uint32_t TraduireReferenceImport(const TTranslateurCle& translateur, const char* table, uint32_t identifiant) {
  uint32_t nouveau = 0;
  // A zero reference means none, so it gives 0 without a lookup.
  return identifiant != 0 && translateur.ChercherTraduction(table, identifiant, nouveau) ? nouveau : 0;
}

TImportsAutreBase& ImportsAutreBase() {
  static TImportsAutreBase imports{"ImportAutreBase"};
  return imports;
}

bool ImporterArticleAutreBase(const std::string& extension, const uint8_t* article, uint32_t identifiant,
                              TImportateurAutreBase& importateur) {
  const TCrochetUnique<TImportArticleAutreBase>* import = ImportsAutreBase().Trouver(extension);
  // False covers both an unknown extension and an entry holding no callback.
  if (import == nullptr || !*import) return false;
  (*import)(article, identifiant, importateur);
  return true;
}

}  // namespace korvale
