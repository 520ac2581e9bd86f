/*
 * Lists, sorts, links, edits and deletes orientation options, and tells how each one stands
 * towards the chosen specialities. Rows carry a record number and a sort value, which the fill and
 * sort functions compute from the label order and the speciality links. Links are looked up in the
 * relation table at each call, so marks and order reflect its present content. Creating an option
 * runs over several calls that share a TCreationOption draft, from the first label to the third
 * column.
 */
#include "screens/orientation/KorOptionsOrientation.h"

#include <algorithm>
#include <tuple>

#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

namespace {

// Listing and searching share this key, so a search follows the same order as the list.
constexpr int32_t CLE_LIBELLES_OPTION = 2;

// The options in label order (record numbers).
std::vector<uint32_t> OptionsEnOrdre() {
  TTableDomaine& t = TableOptionOrientation();
  return t.Xi() ? t.Numeros(CLE_LIBELLES_OPTION) : std::vector<uint32_t>{};
}

// The link of `specialite` and `option` (record number), 0 when none.
uint32_t LienSpecialiteOption(uint32_t option, uint32_t specialite) {
  // Option comes first and speciality second; both are plain numbers, so swapped arguments would
  // compile unnoticed.
  if (specialite == 0 || option == 0 || !TableRelationSpecialiteOption().Xi()) return 0;
  for (const uint32_t r : NumerosRelationsSpecialiteOptionDeLaSpecialite(specialite))
    if (CopieArticle<TArticleRelationSpecialiteOption>(TableRelationSpecialiteOption(), r).Option == option) return r;
  return 0;
}

// The group fills the high 32 bits and so outweighs any position: group 1, position 3 gives
// 4294967299, above everything in group 0.
uint64_t ValeurTri(uint32_t groupe, int32_t position) { return uint64_t(groupe) << 32 | uint32_t(position); }

void Ordonner(std::vector<TLigneOption>& lignes) {
  std::sort(lignes.begin(), lignes.end(), [](const TLigneOption& a, const TLigneOption& b) {
    // std::sort does not keep equal elements in order; the record number settles ties so that the
    // result is repeatable.
    return std::tie(a.ValeurTri, a.Numero) < std::tie(b.ValeurTri, b.Numero);
  });
}

std::string Coupe(const std::string& texte) { return texte.substr(0, LongueurLibelleOption); }

}  // namespace

int32_t PositionOptionOrientation(uint32_t option) {
  const std::vector<uint32_t> ordre = OptionsEnOrdre();
  const auto it = std::find(ordre.begin(), ordre.end(), option);
  // Counts from 1, leaving 0 for an option that is not in the list.
  return it == ordre.end() ? 0 : int32_t(it - ordre.begin()) + 1;
}

bool EstOptionDeSpecialite(uint32_t option, uint32_t specialite) { return LienSpecialiteOption(option, specialite) != 0; }

std::vector<TLigneOption> RemplirLignesOptions(uint32_t specialite) {
  std::vector<TLigneOption> lignes;
  const std::vector<uint32_t> ordre = OptionsEnOrdre();
  // The speciality's own options go first, in label order within each group. With label order 7,
  // 4, 9 and only 9 linked, the rows become 9, 7, 4. Speciality 0 has no links, so everything
  // falls into group 1.
  for (size_t i = 0; i < ordre.size(); ++i)
    lignes.push_back({ordre[i], ValeurTri(EstOptionDeSpecialite(ordre[i], specialite) ? 0 : 1, int32_t(i) + 1)});
  Ordonner(lignes);
  return lignes;
}

std::string TrierLignesOptions(std::vector<TLigneOption>& lignes, const std::string& colonne, uint32_t specialite) {
  // The second and third label columns sort as the first does, and the column really used is
  // returned to the caller.
  const std::string tri = colonne == "2" || colonne == "3" ? "1" : colonne;
  const std::vector<uint32_t> ordre = OptionsEnOrdre();
  for (TLigneOption& l : lignes) {
    if (tri == "0") {
      // Linked options come first but, unlike in RemplirLignesOptions, ties fall back to record
      // numbers: 7, 4, 9 with 9 linked gives 9, 4, 7.
      l.ValeurTri = EstOptionDeSpecialite(l.Numero, specialite) ? 1 : 2;
    } else {
      const auto it = std::find(ordre.begin(), ordre.end(), l.Numero);
      // An option missing from the label order gets 0 and comes before the others.
      l.ValeurTri = it == ordre.end() ? 0 : uint64_t(it - ordre.begin()) + 1;
    }
  }
  Ordonner(lignes);
  return tri;
}

int32_t RechercherLigneOption(const std::vector<TLigneOption>& lignes, const std::string& texte) {
  TTableDomaine& t = TableOptionOrientation();
  TArticleOptionOrientation modele{};
  modele.Option1.Ecrire(Coupe(texte));
  uint32_t trouvee = 0;
  if (t.Xi()) {
    // The guard lives until the end of this block, so the number found is copied out before then.
    TGardePositionXi garde(t.Xi());
    if (t.RechercherDepuis(CLE_LIBELLES_OPTION, OctetsArticle(modele))) trouvee = t.NumeroCourant();
  }
  for (size_t i = 0; trouvee != 0 && i < lignes.size(); ++i)
    if (lignes[i].Numero == trouvee) return int32_t(i) + 1;
  // A failed search, or an option that is not among the rows, gives the last row; an empty list
  // gives 0.
  return int32_t(lignes.size());
}

TMarqueOption DonnerMarqueOption(uint32_t option, const std::vector<uint32_t>& specialites) {
  size_t liees = 0;
  for (const uint32_t s : specialites) liees += EstOptionDeSpecialite(option, s) ? 1 : 0;
  // Tested first so that an empty speciality list gives Aucune; the comparison below would call it
  // Complete.
  if (liees == 0) return TMarqueOption::Aucune;
  return liees < specialites.size() ? TMarqueOption::Partielle : TMarqueOption::Complete;
}

TMarqueOption BasculerLienOption(uint32_t option, const std::vector<uint32_t>& specialites) {
  if (option == 0 || specialites.empty()) return TMarqueOption::Aucune;
  // A partial mark is completed first; the links are removed once every speciality has the option.
  if (DonnerMarqueOption(option, specialites) != TMarqueOption::Complete) {
    // A speciality that has the option already keeps its single link (the table refuses another).
    for (const uint32_t s : specialites) CreerRelationSpecialiteOption(option, s);
  } else {
    TTableDomaine& t = TableRelationSpecialiteOption();
    // Each link is looked up just before its removal, so a speciality listed twice is skipped the
    // second time.
    for (const uint32_t s : specialites)
      if (const uint32_t lien = LienSpecialiteOption(option, s)) t.SurReference(lien, [&t] { return t.Supprimer() || true; });
  }
  // Read again from the table, so a link that could not be created or removed shows in the mark.
  return DonnerMarqueOption(option, specialites);
}

TLibellesOption DonnerLibellesOption(uint32_t option) {
  TLibellesOption l;
  if (option == 0 || !TableOptionOrientation().Existe(option)) return l;
  const auto a = CopieArticle<TArticleOptionOrientation>(TableOptionOrientation(), option);
  l.Libelles[0] = a.Option1.Lire();
  l.Libelles[1] = a.Option2.Lire();
  l.Libelles[2] = a.Option3.Lire();
  return l;
}

std::string DonnerBulleOption(uint32_t option) {
  const TLibellesOption l = DonnerLibellesOption(option);
  // Both spaces are kept even when the second or third label is empty.
  return l.Libelles[0] + " " + l.Libelles[1] + " " + l.Libelles[2];
}

bool EstColonneOptionSaisissable(uint32_t option, int32_t colonne) {
  // An absent option reads as empty labels, which closes its third column.
  return colonne != 3 || !DonnerLibellesOption(option).Libelles[1].empty();
}

bool ModifierLibelleOption(uint32_t option, int32_t colonne, const std::string& texte) {
  TTableDomaine& t = TableOptionOrientation();
  if (colonne < 1 || colonne > 3 || option == 0 || !t.Existe(option)) return false;
  return t.SurReference(option, [&] {
    // Changes are made on a copy and written once, so a label and the swap it causes are saved
    // together. Emptying the second of "A", "B", "C" leaves "A", "C" and an empty third.
    TArticleOptionOrientation a = OptionOrientationCourante();
    (colonne == 1 ? a.Option1 : colonne == 2 ? a.Option2 : a.Option3).Ecrire(Coupe(texte));
    // No third label without a second: an emptied second label takes the third's place.
    if (a.Option2.Lire().empty() && !a.Option3.Lire().empty()) std::swap(a.Option2, a.Option3);
    return ModifierOptionOrientationCourante(a);
  });
}

TIssueCreationOption SaisirCreationOption(TCreationOption& creation, int32_t colonne, const std::string& texte) {
  creation.Creee = 0;
  if (colonne == 1) {
    // Entering the first label drops whatever an earlier draft held.
    creation.Vider();
    creation.EnCours = true;
    creation.Libelles[0] = Coupe(texte);
    return TIssueCreationOption::Continuer;
  }
  if (colonne == 2) {
    creation.Libelles[1] = Coupe(texte);
    return TIssueCreationOption::Continuer;
  }
  creation.Libelles[2] = Coupe(texte);
  // A third label typed without a second moves up, keeping the rule of ModifierLibelleOption.
  if (creation.Libelles[1].empty()) std::swap(creation.Libelles[1], creation.Libelles[2]);
  const bool creee = CreerOptionOrientation(creation.Libelles[0], creation.Libelles[1], creation.Libelles[2]);
  // The new number is read from the table's current record, so nothing may move the table between
  // the creation and this line.
  const uint32_t option = creee ? TableOptionOrientation().NumeroCourant() : 0;
  creation.Vider();
  // Set after Vider so that emptying the draft cannot erase it. A refusal empties the draft too
  // and leaves 0 here.
  creation.Creee = option;
  return creee ? TIssueCreationOption::Creee : TIssueCreationOption::Refusee;
}

TIssueCreationOption AtteindreColonne3Option(TCreationOption& creation) {
  creation.Creee = 0;
  if (!creation.Libelles[1].empty()) return TIssueCreationOption::Continuer;
  // Reaching the third column with no second label ends the entry: the option is created from its
  // first label alone. A refusal keeps the draft, unlike in SaisirCreationOption.
  if (!CreerOptionOrientation(creation.Libelles[0], "", "")) return TIssueCreationOption::Refusee;
  const uint32_t option = TableOptionOrientation().NumeroCourant();
  creation.Vider();
  creation.Creee = option;
  return TIssueCreationOption::Creee;
}

std::vector<uint32_t> SupprimerOptionsChoisies(const std::vector<uint32_t>& options, const std::function<bool()>& confirmer,
                                               const std::function<void(uint32_t)>& refuser) {
  // A single option is deleted without asking; for several, a declined confirmation stops before
  // any is examined.
  if (options.empty() || (options.size() > 1 && !confirmer())) return {};
  TTableDomaine& t = TableOptionOrientation();
  std::vector<uint32_t> aSupprimer;
  for (const uint32_t o : options) {
    // Options in use are reported one by one and left out, while the rest still go. For 9, 4, 4, 7
    // with 7 in use, 7 is refused and the list becomes 4, 9 once sorted.
    const bool utilisee = t.SurReference(o, [] { return EstOptionOrientationUtilisee(); });
    if (utilisee) {
      refuser(o);
    } else if (t.Existe(o) && std::find(aSupprimer.begin(), aSupprimer.end(), o) == aSupprimer.end()) {
      aSupprimer.push_back(o);
    }
  }
  if (aSupprimer.empty()) return {};
  std::sort(aSupprimer.begin(), aSupprimer.end());
  const std::vector<uint32_t> absentes = SupprimerOptionsOrientationDeLaListe(aSupprimer);
  std::vector<uint32_t> supprimees;
  // Reports just the options that were there and are now gone, in ascending number order.
  for (const uint32_t o : aSupprimer)
    if (std::find(absentes.begin(), absentes.end(), o) == absentes.end() && !t.Existe(o)) supprimees.push_back(o);
  return supprimees;
}

}  // namespace korvale
