/*
 * Converts one grade into the grading habits of the other teachers of its subject family and
 * averages the results with the original. CalculerNoteHarmonisee drives the work, and
 * ParcourirNotesHarmonisees feeds it one converted grade per teacher through a callback. TSommes
 * adds up a teacher's statistics records, and its quotients form the TDistribution from which and
 * to which the grade is moved. The mode is read at each call and selects both the records summed
 * for the source teacher and the key walked for the others.
 */
#include "domain/grades/KorHarmonisation.h"

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/system/IndiceBaseCourante.h"

namespace korvale {

namespace {

using ARPM = TArticleRelationProfMetaMatiere;

struct TDistribution {
  TNote Moyenne = NOTE_AUCUNE, Dessus = NOTE_AUCUNE, Dessous = NOTE_AUCUNE;
};
struct TSommes {
  TCumulNotes Moyennes = 0, Dessus = 0, Dessous = 0, Coefficients = 0;
  void Ajouter(const ARPM& a) {
    Moyennes = AjouterCumuls(Moyennes, TCumulNotes(a.SommeMoyennes));
    Dessus = AjouterCumuls(Dessus, TCumulNotes(a.SommeEcartsDessus));
    Dessous = AjouterCumuls(Dessous, TCumulNotes(a.SommeEcartsDessous));
    Coefficients = AjouterCumuls(Coefficients, TCumulNotes(a.SommeCoefficients));
  }
  TDistribution Distribution() const {
    return {TNote(DiviserCumuls(Moyennes, Coefficients)), TNote(DiviserCumuls(Dessus, Coefficients)),
            TNote(DiviserCumuls(Dessous, Coefficients))};
  }
};

}  // namespace

uint8_t& ModeHarmonisation() {
  static uint8_t mode = 0;
  return mode;
}

void InitialiserHarmonisation() {
  ModeHarmonisation() = 0;
  for (int32_t indice = 0; indice < NOMBRE_BASES; ++indice) {
    TypeInfosBase& infos = DonnerInfosBase(indice);
    // A slot whose parameter buffer is smaller than the structure is skipped, because writing
    // through the reference would run past the buffer's end.
    if (infos.P.size() < sizeof(TParametresBase)) continue;
    TParametresBase& p = ParametresBase(indice);
    p.OptionParametre06 = 2;
    p.ParametreEntier08 = p.ParametreEntier0C = 2;
  }
}

bool ParcourirNotesHarmonisees(TNote note, uint32_t devoir, const std::function<bool(TNote)>& traitement) {
  TTableDomaine& t = TableRelationProfMetaMatiere();
  if (t.Xi() == nullptr || !TableDevoir().Existe(devoir)) return false;
  TTableDomaine::TPosition position(t);
  if (!PositionnerStatistiqueDuDevoir(devoir, true)) return false;
  // Copied, since the walk below moves the current statistics record that this value comes from.
  const ARPM source = StatistiqueProfesseurCourante();
  const bool parNiveau = ModeHarmonisation() == 1;
  TSommes s;
  if (parNiveau)
    s.Ajouter(source);
  else
    ParcourirStatistiquesDuProfesseur(source.Professeur, [&] {
      if (StatistiqueProfesseurCourante().MetaMatiere == source.MetaMatiere) s.Ajouter(StatistiqueProfesseurCourante());
      return false;
    });
  const TDistribution S = s.Distribution();
  const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), devoir);
  // The family's records grouped by teacher: key 2 (family, level, teacher) at one level, key 3
  // (family, teacher, level) over every level.
  ARPM modele{};
  modele.MetaMatiere = source.MetaMatiere;
  modele.Niveau = source.Niveau;
  const std::vector<uint32_t> numeros =
      parNiveau ? NumerosParChamp(t, 2, &ARPM::MetaMatiere, source.MetaMatiere, modele, &ARPM::Niveau)
                : NumerosParChamp(t, 3, &ARPM::MetaMatiere, source.MetaMatiere);
  bool resultat = false;
  for (size_t i = 0; i < numeros.size();) {
    const uint32_t professeur = CopieArticle<ARPM>(t, numeros[i]).Professeur;
    TSommes autre;
    uint32_t dernier = 0;
    for (; i < numeros.size(); ++i) {
      const ARPM a = CopieArticle<ARPM>(t, numeros[i]);
      if (a.Professeur != professeur) break;
      // The continue still advances i, so a teacher's whole group is consumed. For the source
      // teacher, or one without coefficients, dernier stays 0 and no conversion is made.
      if (a.SommeCoefficients == 0 || a.Professeur == source.Professeur) continue;
      autre.Ajouter(a);
      dernier = numeros[i];
    }
    if (dernier == 0) continue;
    const TDistribution D = autre.Distribution();
    TNote a2 = 0, u2 = 0, v2 = 0;
    HarmoniserNoteEtEcarts(TNote(d.Moyenne), TNote(d.EcartDessus), TNote(d.EcartDessous), S.Moyenne, S.Dessus,
                           S.Dessous, D.Moyenne, D.Dessus, D.Dessous, a2, u2, v2);
    const TNote convertie =
        HarmoniserNote(note, TNote(d.Moyenne), TNote(d.EcartDessus), TNote(d.EcartDessous), a2, u2, v2);
    TTableDomaine::TPosition interne(t);
    LireArticleXi(t.Xi(), dernier);
    resultat = traitement(convertie);
    if (resultat) break;
  }
  return resultat;
}

TNote CalculerNoteHarmonisee(TNote note, uint32_t devoir) {
  if (!EstNoteReelle(note)) return note;
  TCumulNotes somme = 0;
  // Counts the own grade, so n still at 1 after the walk means that nothing was converted.
  uint16_t n = 1;
  ParcourirNotesHarmonisees(note, devoir, [&](TNote convertie) {
    somme = AjouterCumuls(somme, convertie);
    ++n;
    return false;
  });
  if (n == 1) return note;
  // At n = 6 the weight formula would give 1.00, which is already the plain mean; beyond that it
  // would fall below 1.
  if (n > 5) return TNote(DiviserCumulParEntier(AjouterCumuls(somme, note), n));
  // w = (10 - n) / 4: 2.00, 1.75, 1.50, 1.25.
  const TNote w = ComposerNote(uint32_t(10 - n) / 4, uint32_t(10 - n) % 4 * 25);
  // With n = 3, a grade of 10 and conversions of 12 and 14, w is 1.75 and the result is (26 +
  // 17.5) / (2 + 1.75) = 11.60.
  return TNote(DiviserCumuls(AjouterCumuls(somme, MultiplierNotes(note, w)),
                             AjouterCumuls(ComposerCumulNotes(n - 1, 0), w)));
}

}  // namespace korvale
