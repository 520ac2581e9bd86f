/*
 * Builds lists of grades and computes from them weighted averages, extremes, medians, ranks, mean
 * deviations and harmonised grades. A grade is a 16-bit word, whole part in the high byte and
 * hundredths in the low one, or a code; sums use a wider word of the same form. Adding and
 * removing entries keep counters by kind and by scale, and the calculations read those counters to
 * choose their rules, so entries must not be pushed directly. An average filters the source into a
 * working list, adjusts coefficients there, then divides sums that must follow the same
 * conventions.
 */
#include "domain/grades/KorListeNotesMoyenne.h"

#include <algorithm>

namespace korvale {

namespace {

// The vector manages its own memory; `capacite` is a separate count moved in steps of 5, and 0
// marks a list not yet initialised.
constexpr uint16_t PAS_CAPACITE = 5;
// `nombre` is a 16-bit field, so one more entry would bring it back to 0.
constexpr uint16_t NOMBRE_MAXIMUM = 0xFFFF;
constexpr TNote NOTE_MAXIMALE = 0x7F63;  // 127.99: the largest signed grade

bool EstBaremeUtilisable(TNote bareme) {
    // A zero scale can't divide a grade and a code is no scale at all.
    return bareme != 0 && EstNoteReelle(bareme);
}

uint64_t Centiemes(TCumulNotes c) {
    // 0x0C32 is 12.50: 12 x 100 + 50 = 1250. Plain integers are needed before multiplying, since
    // the low byte counts to 99, not to 255.
    return uint64_t(c >> 8) * 100 + (c & 0xFF);
}

// A sum word read back as a grade: the code -2 stays -2, anything beyond the largest
// grade saturates instead of wrapping into the sign bit or the codes.
TNote NoteDepuisCumul(TCumulNotes c) {
    if (c == CUMUL_AUCUN) return NOTE_AUCUNE;
    return c > NOTE_MAXIMALE ? NOTE_MAXIMALE : static_cast<TNote>(c);
}

// g on 20 = g x 20.00 / s.
TCumulNotes NoteSur20(TNote note, TNote bareme) {
    // Multiplying before dividing keeps the hundredths: 8.00 on 10.00 gives 160.00 / 10.00 =
    // 16.00.
    return DiviserCumuls(MultiplierNotes(note, NOTE_VINGT), bareme);
}

// Sign of a/sa - b/sb, computed exactly. Scales must be usable.
int ComparerRatios(TNote a, TNote sa, TNote b, TNote sb) {
    // Cross products avoid the rounding of a division. 8 on 10 against 15 on 20: 800 x 2000 =
    // 1600000 exceeds 1500 x 1000 = 1500000, so the first is better. Four 16-bit words can't
    // overflow these products.
    const uint64_t gauche = Centiemes(a) * Centiemes(sb);
    const uint64_t droite = Centiemes(b) * Centiemes(sa);
    return gauche < droite ? -1 : (gauche > droite ? 1 : 0);
}

int Comparer(uint64_t a, uint64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares two entries by grade, or by ratio to the scale when `parRatio`.
int ComparerEntrees(const TEntreeNoteMoyenne& a, const TEntreeNoteMoyenne& b, bool parRatio) {
    return parRatio ? ComparerRatios(a.note, a.bareme, b.note, b.bareme) : Comparer(a.note, b.note);
}

bool ADesAutresQueBonus(const TListeNotesMoyenne& l) {
    // Without normal or optional grades, bonus entries lose their special rule and count as
    // ordinary grades.
    return l.nombreNormales != 0 || l.nombreFacultatives != 0;
}

// Candidates of the maximum, minimum, positions and counts: entries holding a real grade,
// without the bonus entries when the list holds normal or optional ones.
bool EstCandidat(const TListeNotesMoyenne& l, const TEntreeNoteMoyenne& e) {
    return EstEntreeNoteReelle(e) && !(e.bonus && ADesAutresQueBonus(l));
}

void Ajouter(const TEntreeNoteMoyenne& e, TListeNotesMoyenne& l) {
    AjouterNoteListeNotesMoyenne(e.note, e.coefficient, e.facultatif, e.bonus, e.serviceFacultatif,
                                 e.bareme, e.rameneSur20, l);
}

// Weighted or plain sum of the real grades. `versVingt` says whether entries brought back to
// 20 are converted (the procedure on raw grades averages them as they stand).
TCumulNotes SommeNotes(const TListeNotesMoyenne& l, bool pondere, bool versVingt) {
    const bool autres = ADesAutresQueBonus(l);
    TCumulNotes somme = 0;
    for (const TEntreeNoteMoyenne& e : l.entrees) {
        if (!EstEntreeNoteReelle(e)) continue;
        // The plain sum takes each real grade whole and as it stands: no coefficient, no
        // conversion, no bonus threshold.
        if (!pondere) {
            somme = AjouterCumuls(somme, e.note);
            continue;
        }
        TNote note = e.note;
        TNote bareme = e.bareme;
        if (e.rameneSur20 && versVingt) {
            // The grade is converted with its old scale before that scale is replaced. The bonus
            // threshold below then becomes 10.00, in step with the converted grade.
            note = NoteDepuisCumul(NoteSur20(note, bareme));
            bareme = NOTE_VINGT;
        }
        if (e.bonus && autres) {
            const TNote moitie = DonnerMoitieBareme(bareme);
            // Only the points above half the scale count: a bonus of 14 on 20 with coefficient 1
            // adds 4.00, one of 10 or less adds nothing. The test also keeps the difference from
            // going below zero.
            if (moitie < note)
                somme = AjouterCumuls(
                    somme, MultiplierCumulParNote(DonnerEcartNotes(note, moitie), e.coefficient));
        } else {
            somme = AjouterCumuls(somme, MultiplierNotes(note, e.coefficient));
        }
    }
    return somme;
}

// The list's common code when it holds no real grade.
TNote CodeCommun(const TListeNotesMoyenne& l) {
    TNote r = NOTE_AUCUNE;
    for (const TEntreeNoteMoyenne& e : l.entrees) {
        // A real grade on an unusable scale is no grade at all.
        const TNote g = EstNoteReelle(e.note) ? NOTE_AUCUNE : e.note;
        if (g == NOTE_AUCUNE || g == r) continue;
        // An undefined code gives way to a more precise one, whichever comes first. Two different
        // precise codes have nothing in common, and the answer is then no grade.
        if (r == NOTE_NON_DEFINIE || r == NOTE_AUCUNE)
            r = g;
        else if (g != NOTE_NON_DEFINIE)
            return NOTE_AUCUNE;
    }
    return r;
}

bool ContientNoteReelle(const TListeNotesMoyenne& l) {
    return std::any_of(l.entrees.begin(), l.entrees.end(), EstEntreeNoteReelle);
}

// Whether an optional-service entry is left out: at or below half its scale.
bool EstExcluParServiceFacultatif(const TEntreeNoteMoyenne& e) {
    // The comparison is strict: 10.00 on 20 is left out, 10.01 is kept.
    return e.serviceFacultatif && !(DonnerMoitieBareme(e.bareme) < e.note);
}

// Position of the best (or worst) candidate; ties go to the last entry with the highest
// coefficient for the best, to the first entry with the highest coefficient for the worst.
int IndiceExtreme(const TListeNotesMoyenne& l, bool meilleure) {
    // One entry on another scale is enough to switch the whole list to ratios; with a single scale
    // of 20 the words compare directly.
    const bool parRatio = l.nombreAutresBaremes != 0;
    int indice = -1;
    for (size_t i = 0; i < l.entrees.size(); ++i) {
        const TEntreeNoteMoyenne& e = l.entrees[i];
        if (!EstCandidat(l, e)) continue;
        if (indice < 0) {
            indice = static_cast<int>(i);
            continue;
        }
        const TEntreeNoteMoyenne& retenue = l.entrees[static_cast<size_t>(indice)];
        const int c = ComparerEntrees(e, retenue, parRatio);
        // With three grades of 12 and coefficients 1, 2, 2, the best is the third entry and the
        // worst the second.
        const bool prise = meilleure ? (c > 0 || (c == 0 && e.coefficient >= retenue.coefficient))
                                     : (c < 0 || (c == 0 && e.coefficient > retenue.coefficient));
        if (prise) indice = static_cast<int>(i);
    }
    // Positions start at 1, as `SupprimerNoteListeNotesMoyenne` expects them; -1 means no
    // candidate.
    return indice < 0 ? -1 : indice + 1;
}

int Rang(TNote note, TNote bareme, const TListeNotesMoyenne& l, bool depuisLeBas) {
    if (!EstNoteReelle(note)) return 0;
    const bool parRatio = l.nombreAutresBaremes != 0;
    if (parRatio && !EstBaremeUtilisable(bareme)) return 0;
    // The rank is one more than the number of strictly better grades, so ties share it and the
    // next rank is skipped: 15, 12, 12, 9 rank 1, 2, 2, 4. The grade need not be in the list.
    // Bonus entries count here, unlike in the search for extremes.
    int rang = 1;
    for (const TEntreeNoteMoyenne& e : l.entrees) {
        if (!EstEntreeNoteReelle(e)) continue;
        const int c =
            parRatio ? ComparerRatios(e.note, e.bareme, note, bareme) : Comparer(e.note, note);
        if (depuisLeBas ? c < 0 : c > 0) ++rang;
    }
    return rang;
}

}  // namespace

bool EstEntreeNoteReelle(const TEntreeNoteMoyenne& e) {
    // The two conditions go together because later code divides by the scale of an entry that
    // passes.
    return EstNoteReelle(e.note) && EstBaremeUtilisable(e.bareme);
}

// ---- Building ------------------------------------------------------------------------

void InitialiserListeNotesMoyenne(TListeNotesMoyenne& liste) {
    liste = TListeNotesMoyenne{};
    liste.capacite = PAS_CAPACITE;
    liste.entrees.reserve(PAS_CAPACITE);
}

void LibererListeNotesMoyenne(TListeNotesMoyenne& liste) {
    liste = TListeNotesMoyenne{};
}

void ReinitialiserListeNotesMoyenne(TListeNotesMoyenne& liste) {
    LibererListeNotesMoyenne(liste);
    InitialiserListeNotesMoyenne(liste);
}

bool AjouterNoteListeNotesMoyenne(TNote note, TNote coefficient, bool facultatif, bool bonus,
                                  bool serviceFacultatif, TNote bareme, bool rameneSur20,
                                  TListeNotesMoyenne& liste) {
    if (liste.entrees.size() >= NOMBRE_MAXIMUM) return false;
    // Tested before the push: the sixth entry takes the capacity from 5 to 10.
    if (liste.nombre == liste.capacite)
        liste.capacite = static_cast<uint16_t>(liste.capacite + PAS_CAPACITE);
    TEntreeNoteMoyenne e{note,   coefficient, facultatif, bonus, serviceFacultatif,
                         bareme, rameneSur20};
    // An entry that is both bonus and optional raises two counters, so their total can exceed the
    // number of real grades.
    if (EstEntreeNoteReelle(e)) {
        if (bonus) ++liste.nombreBonus;
        if (facultatif) ++liste.nombreFacultatives;
        if (!bonus && !facultatif) ++liste.nombreNormales;
    } else {
        // A code stays in the list for `CodeCommun` but must weigh nothing.
        e.coefficient = 0;
    }
    // Counted from the scale alone, for codes too; removal applies the same test, so the counter
    // returns to its earlier value.
    if (bareme != NOTE_VINGT) ++liste.nombreAutresBaremes;
    liste.entrees.push_back(e);
    liste.nombre = static_cast<uint16_t>(liste.entrees.size());
    return true;
}

bool SupprimerNoteListeNotesMoyenne(int p, TListeNotesMoyenne& liste) {
    if (p < 1 || static_cast<size_t>(p) > liste.entrees.size()) return false;
    const TEntreeNoteMoyenne e = liste.entrees[static_cast<size_t>(p - 1)];
    const auto decompter = [](uint16_t& compteur) {
        // Stops at 0, as an unsigned counter would otherwise wrap to 65535 and change the rules
        // chosen by the calculations.
        if (compteur != 0) --compteur;
    };
    if (EstEntreeNoteReelle(e)) {
        if (e.bonus) decompter(liste.nombreBonus);
        if (e.facultatif) decompter(liste.nombreFacultatives);
        if (!e.bonus && !e.facultatif) decompter(liste.nombreNormales);
    }
    if (e.bareme != NOTE_VINGT) decompter(liste.nombreAutresBaremes);
    liste.entrees.erase(liste.entrees.begin() + (p - 1));
    liste.nombre = static_cast<uint16_t>(liste.entrees.size());
    // From a capacity of 10, falling to 5 entries brings it back to 5. Removing the last entry of
    // a list of capacity 5 brings it to 0, the uninitialised state, from which the next addition
    // starts again.
    if (liste.capacite >= PAS_CAPACITE && liste.nombre == liste.capacite - PAS_CAPACITE)
        liste.capacite = static_cast<uint16_t>(liste.capacite - PAS_CAPACITE);
    return true;
}

void CopierListeNotesMoyenne(const TListeNotesMoyenne& source, TListeNotesMoyenne& destination) {
    destination = source;
}

// Selection of an entry e when `toutes` is not set:
//   t = (normales and e is neither bonus nor optional) or (facultatives and e is optional)
//       or (bonus and e is bonus and half(e.scale) < e.grade);
//   with the optional-service filter, e must also not be an optional-service entry at or
//   below half its scale.
// The flags decide, not the grade: normal and optional selections carry code entries too.
void AjouterNotesFiltreesListeNotesMoyenne(const TListeNotesMoyenne& source,
                                           TListeNotesMoyenne& destination, bool toutes,
                                           bool normales, bool facultatives, bool bonus,
                                           bool filtreServiceFacultatif) {
    if (destination.capacite == 0) {
        if (toutes) {
            // The whole state is copied, counters and capacity included, so nothing has to be
            // recounted.
            destination = source;
            return;
        }
        InitialiserListeNotesMoyenne(destination);
    }
    // The bound is fixed before the loop: when a list is added to itself, testing the live size
    // would never end.
    const size_t nombre = source.entrees.size();  // the source may be the destination
    destination.entrees.reserve(destination.entrees.size() + nombre);
    for (size_t i = 0; i < nombre; ++i) {
        const TEntreeNoteMoyenne e = source.entrees[i];
        bool retenue = toutes;
        if (!toutes) {
            retenue = (normales && !e.bonus && !e.facultatif) || (facultatives && e.facultatif) ||
                      (bonus && e.bonus && DonnerMoitieBareme(e.bareme) < e.note);
            if (retenue && filtreServiceFacultatif) retenue = !EstExcluParServiceFacultatif(e);
        }
        // Passing through the addition recounts the kinds and scales for what the destination
        // really holds.
        if (retenue) Ajouter(e, destination);
    }
}

// ---- Sums ----------------------------------------------------------------------------

TCumulNotes DonnerSommeNotesPonderees(const TListeNotesMoyenne& liste, bool pondere) {
    return SommeNotes(liste, pondere, true);
}

TCumulNotes DonnerSommeCoefficients(const TListeNotesMoyenne& liste) {
    const bool autres = ADesAutresQueBonus(liste);
    TCumulNotes somme = 0;
    for (const TEntreeNoteMoyenne& e : liste.entrees)
        if (EstEntreeNoteReelle(e) && !(e.bonus && autres))
            somme = AjouterCumuls(somme, e.coefficient);
    return somme;
}

TCumulNotes DonnerSommeBaremes(const TListeNotesMoyenne& liste, bool pondere) {
    const bool autres = ADesAutresQueBonus(liste);
    TCumulNotes somme = 0;
    for (const TEntreeNoteMoyenne& e : liste.entrees) {
        if (!EstEntreeNoteReelle(e)) continue;
        if (!pondere) {
            // The plain sum includes bonus scales because the plain sum of grades includes the
            // bonuses whole.
            somme = AjouterCumuls(somme, e.bareme);
        } else if (!(e.bonus && autres)) {
            // Must mirror the conversion in `SommeNotes`: an entry brought back to 20 weighs 20
            // times its coefficient, another keeps the weight of its own scale.
            const TNote bareme = e.rameneSur20 ? NOTE_VINGT : e.bareme;
            somme = AjouterCumuls(somme, MultiplierNotes(bareme, e.coefficient));
        }
    }
    return somme;
}

void AppliquerFacteursMeilleurePireNote(TListeNotesMoyenne& liste, TNote facteurMeilleure,
                                        TNote facteurPire) {
    if (liste.nombreNormales == 0) return;
    const auto appliquer = [&liste](int indice, TNote facteur) {
        if (indice < 1) return;
        TEntreeNoteMoyenne& e = liste.entrees[static_cast<size_t>(indice - 1)];
        // The product is capped at 255.99, the largest value of the word: 200.00 x 2.00 would not
        // fit.
        const TCumulNotes produit = MultiplierNotes(e.coefficient, facteur);
        e.coefficient = produit > 0xFF63 ? TNote(0xFF63) : static_cast<TNote>(produit);
    };
    // The worst grade is sought after the best one's coefficient has changed, and ties look at
    // coefficients, so the order of these two lines matters. A lone normal grade receives both
    // factors.
    if (facteurMeilleure != NOTE_UN) appliquer(DonnerIndiceMeilleureNote(liste), facteurMeilleure);
    if (facteurPire != NOTE_UN) appliquer(DonnerIndicePireNote(liste), facteurPire);
}

// ---- Averages ------------------------------------------------------------------------

TNote CalculerMoyenne(const TListeNotesMoyenne& liste, bool pondere, TNote facteurMeilleure,
                      TNote facteurPire, uint8_t modeArrondi, TNote bareme) {
    // Special cases leave first: no entry, one entry, no real grade, plain average. What remains
    // is the weighted average, built in a working list.
    if (liste.entrees.empty()) return NOTE_AUCUNE;
    // On 20 when the result is on 20 and the grades are not all on 20; otherwise on the grades
    // as they stand, and then the result is on `bareme`.
    const bool surVingt = bareme == NOTE_VINGT && liste.nombreAutresBaremes != 0;
    const TNote plafond = surVingt ? NOTE_VINGT : bareme;

    // A lone grade is its own average whatever its coefficient or bonus flag, and a lone code is
    // returned as it is. Only the weighted form applies the optional-service filter and rounds.
    if (liste.entrees.size() == 1) {
        const TEntreeNoteMoyenne& e = liste.entrees.front();
        if (EstNoteReelle(e.note) && !EstEntreeNoteReelle(e)) return NOTE_AUCUNE;
        if (pondere && EstNoteReelle(e.note) && EstExcluParServiceFacultatif(e)) return NOTE_AUCUNE;
        TNote r = e.note;
        if (surVingt && EstNoteReelle(r)) r = NoteDepuisCumul(NoteSur20(e.note, e.bareme));
        if (pondere) ArrondirNote(r, modeArrondi, plafond);
        return r;
    }

    if (!ContientNoteReelle(liste)) return CodeCommun(liste);

    if (!pondere) {
        // 8 on 10 and 15 on 20 give 23 x 20 / 30 = 15.33: larger scales weigh more. The plain
        // average is returned without the rounding mode.
        if (surVingt)
            return NoteDepuisCumul(DiviserCumuls(
                MultiplierCumulParNote(DonnerSommeNotesPonderees(liste, false), NOTE_VINGT),
                DonnerSommeBaremes(liste, false)));
        // Codes remain in the list, so dividing by `nombre` would lower the average. The count
        // fits 16 bits because the list is limited to 65535 entries.
        const auto reelles =
            std::count_if(liste.entrees.begin(), liste.entrees.end(), EstEntreeNoteReelle);
        return NoteDepuisCumul(DiviserCumulParEntier(DonnerSommeNotesPonderees(liste, false),
                                                     static_cast<uint16_t>(reelles)));
    }

    // The factors rewrite coefficients, so they work on this list and leave the caller's
    // untouched.
    TListeNotesMoyenne w;
    InitialiserListeNotesMoyenne(w);
    const auto ratio = [surVingt](const TListeNotesMoyenne& l) -> TCumulNotes {
        // With coefficients of 1, 8 on 10 and 15 on 30 give (8 + 15) x 20 / 40 = 11.50 as they
        // stand, but (16 + 10) x 20 / 40 = 13.00 when both are brought back to 20.
        if (surVingt)
            return DiviserCumuls(MultiplierCumulParNote(SommeNotes(l, true, true), NOTE_VINGT),
                                 DonnerSommeBaremes(l, true));
        return DiviserCumuls(SommeNotes(l, true, false), DonnerSommeCoefficients(l));
    };

    if (liste.nombreNormales == 0 && liste.nombreFacultatives == 0) {
        // Everything is taken, bonuses at or below half their scale included, since they are
        // averaged here as ordinary grades.
        AjouterNotesFiltreesListeNotesMoyenne(liste, w, true, false, false, false, false);
        AppliquerFacteursMeilleurePireNote(w, facteurMeilleure, facteurPire);
    } else if (liste.nombreNormales == 0) {
        AjouterNotesFiltreesListeNotesMoyenne(liste, w, false, false, true, false, true);
        AppliquerFacteursMeilleurePireNote(w, facteurMeilleure, facteurPire);
        AjouterNotesFiltreesListeNotesMoyenne(liste, w, false, false, false, true, true);
    } else {
        AjouterNotesFiltreesListeNotesMoyenne(liste, w, false, true, false, false, true);
        // Applied before optional and bonus grades join, so only a normal grade can be the best or
        // the worst.
        AppliquerFacteursMeilleurePireNote(w, facteurMeilleure, facteurPire);
        if (liste.nombreFacultatives != 0) {
            // The threshold stays the average of the normal grades throughout. When there is no
            // such average (no weight), every optional grade raises the result and is kept.
            const TCumulNotes seuil = ratio(w);
            for (const TEntreeNoteMoyenne& e : liste.entrees) {
                if (!e.facultatif || !EstEntreeNoteReelle(e) || EstExcluParServiceFacultatif(e))
                    continue;
                const TCumulNotes valeur = surVingt ? NoteSur20(e.note, e.bareme) : e.note;
                // With a normal average of 12.00, an optional 12.00 is left out and 13.00 is kept.
                // Both sides are on 20 when the result is converted.
                if (seuil != CUMUL_AUCUN && !(valeur > seuil)) continue;
                if (surVingt)
                    Ajouter(e, w);
                else
                    AjouterNoteListeNotesMoyenne(e.note, e.coefficient, e.facultatif, e.bonus,
                                                 e.serviceFacultatif, NOTE_VINGT, false, w);
            }
        }
        // Bonuses come last so that they don't raise the threshold the optional grades had to
        // pass.
        if (liste.nombreBonus != 0)
            AjouterNotesFiltreesListeNotesMoyenne(liste, w, false, false, false, true, true);
    }
    TNote resultat = NoteDepuisCumul(ratio(w));
    ArrondirNote(resultat, modeArrondi, plafond);
    return resultat;
}

void CalculerEcartsMoyens(const TListeNotesMoyenne& liste, TNote reference, uint8_t modeArrondi,
                          TNote& ecartHaut, TNote& ecartBas) {
    // Set first, so each early return leaves both deviations at 0.
    ecartHaut = 0;
    ecartBas = 0;
    if (!EstNoteReelle(reference) || liste.entrees.empty() || liste.nombreNormales == 0) return;
    TCumulNotes sommeHaut = 0, sommeBas = 0;
    uint16_t nombreHaut = 0, nombreBas = 0;
    for (const TEntreeNoteMoyenne& e : liste.entrees) {
        if (!EstEntreeNoteReelle(e)) continue;
        // Around 10, the grades 12, 16, 7 and 10 give (2 + 6) / 2 = 4.00 above and 3.00 below; a
        // grade equal to the reference enters neither mean. Grades are compared as they stand,
        // without regard to scale.
        if (e.note > reference) {
            sommeHaut = AjouterCumuls(sommeHaut, DonnerEcartNotes(e.note, reference));
            ++nombreHaut;
        } else if (e.note < reference) {
            sommeBas = AjouterCumuls(sommeBas, DonnerEcartNotes(reference, e.note));
            ++nombreBas;
        }
    }
    if (nombreHaut != 0) ecartHaut = NoteDepuisCumul(DiviserCumulParEntier(sommeHaut, nombreHaut));
    if (nombreBas != 0) ecartBas = NoteDepuisCumul(DiviserCumulParEntier(sommeBas, nombreBas));
    ArrondirNoteSansPlafond(ecartHaut, modeArrondi);
    ArrondirNoteSansPlafond(ecartBas, modeArrondi);
}

TNote DonnerNoteMaximale(const TListeNotesMoyenne& liste) {
    if (liste.entrees.empty()) return NOTE_AUCUNE;
    const bool parRatio = liste.nombreAutresBaremes != 0;
    TEntreeNoteMoyenne meilleure;
    // The search starts from 0 on 20, so a list without candidates, or with zeros only, gives 0;
    // just the empty list gives no grade.
    meilleure.note = 0;
    meilleure.bareme = NOTE_VINGT;
    for (const TEntreeNoteMoyenne& e : liste.entrees)
        if (EstCandidat(liste, e) && ComparerEntrees(e, meilleure, parRatio) > 0) meilleure = e;
    // The grade comes back on its own scale: 9 on 10 beats 15 on 20 and the answer is 9.00.
    return meilleure.note;
}

TNote DonnerNoteMinimale(const TListeNotesMoyenne& liste) {
    const bool parRatio = liste.nombreAutresBaremes != 0;
    const TEntreeNoteMoyenne* pire = nullptr;
    for (const TEntreeNoteMoyenne& e : liste.entrees)
        if (EstCandidat(liste, e) && (!pire || ComparerEntrees(e, *pire, parRatio) < 0)) pire = &e;
    // Without a candidate the answer is undefined, where the maximum would give 0.
    return pire ? pire->note : NOTE_NON_DEFINIE;
}

int DonnerIndiceMeilleureNote(const TListeNotesMoyenne& liste) {
    return IndiceExtreme(liste, true);
}

int DonnerIndicePireNote(const TListeNotesMoyenne& liste) {
    return IndiceExtreme(liste, false);
}

TNote DonnerNoteMediane(const TListeNotesMoyenne& liste) {
    // At least one normal grade is required, yet the median is then taken over all real grades,
    // bonus and optional included, each counted once.
    if (liste.nombreNormales == 0) return NOTE_NON_DEFINIE;
    TListeNotesMoyenne w;
    InitialiserListeNotesMoyenne(w);
    for (const TEntreeNoteMoyenne& e : liste.entrees)
        if (EstEntreeNoteReelle(e))
            AjouterNoteListeNotesMoyenne(e.note, NOTE_UN, false, false, false, e.bareme,
                                         e.rameneSur20, w);
    if (w.entrees.empty()) return NOTE_NON_DEFINIE;
    TrierListeNotesMoyenne(w);
    const size_t n = w.entrees.size();
    // An odd count has a middle entry; for 8, 11, 12, 17 the two middle ones give 23 / 2 = 11.50.
    // Their grades are averaged as they stand, each on its own scale.
    if (n % 2 == 1) return w.entrees[n / 2].note;
    return NoteDepuisCumul(
        DiviserCumulParEntier(AjouterNotes(w.entrees[n / 2 - 1].note, w.entrees[n / 2].note), 2));
}

int CompterNotesDansIntervalle(const TListeNotesMoyenne& liste, TNote bas, TNote haut) {
    int nombre = 0;
    for (const TEntreeNoteMoyenne& e : liste.entrees) {
        if (!EstCandidat(liste, e)) continue;
        // The bounds are on 20 and both are included: 8 on 10 is tested as 16.00.
        const TCumulNotes valeur = e.bareme == NOTE_VINGT ? e.note : NoteSur20(e.note, e.bareme);
        if (valeur >= bas && valeur <= haut) ++nombre;
    }
    return nombre;
}

void TrierListeNotesMoyenne(TListeNotesMoyenne& liste) {
    const bool parRatio = liste.nombreAutresBaremes != 0;
    // Real grades on a usable scale first (by grade, or by ratio), then real grades on an
    // unusable scale, then codes; each of the last two groups by word.
    const auto groupe = [](const TEntreeNoteMoyenne& e) {
        return EstEntreeNoteReelle(e) ? 0 : (EstNoteReelle(e.note) ? 1 : 2);
    };
    const auto comparer = [&](const TEntreeNoteMoyenne& a, const TEntreeNoteMoyenne& b) {
        const int ga = groupe(a), gb = groupe(b);
        if (ga != gb) return ga < gb ? -1 : 1;
        return ga == 0 ? ComparerEntrees(a, b, parRatio) : Comparer(a.note, b.note);
    };
    std::vector<TEntreeNoteMoyenne> triees;
    triees.reserve(liste.entrees.size());
    for (const TEntreeNoteMoyenne& e : liste.entrees) {
        // Before the first entry whose key is greater than or equal: among equal keys the later
        // entry comes first.
        auto position =
            std::find_if(triees.begin(), triees.end(),
                         [&](const TEntreeNoteMoyenne& t) { return comparer(t, e) >= 0; });
        triees.insert(position, e);
    }
    TListeNotesMoyenne nouvelle;
    InitialiserListeNotesMoyenne(nouvelle);
    // Rebuilding through the addition restores counters and capacity along with the order.
    for (const TEntreeNoteMoyenne& e : triees) Ajouter(e, nouvelle);
    liste = std::move(nouvelle);
}

int DonnerRangNote(TNote note, TNote bareme, const TListeNotesMoyenne& liste) {
    return Rang(note, bareme, liste, false);
}

int DonnerRangNoteDepuisLeBas(TNote note, TNote bareme, const TListeNotesMoyenne& liste) {
    return Rang(note, bareme, liste, true);
}

// ---- Harmonisation -------------------------------------------------------------------

TNote HarmoniserNote(TNote note, TNote moyenneSource, TNote ecartHautSource, TNote ecartBasSource,
                     TNote moyenneCible, TNote ecartHautCible, TNote ecartBasCible) {
    // A code can't be moved, and without both averages there is nothing to move it by: the grade
    // is returned unchanged.
    if (!EstNoteReelle(note) || !EstNoteReelle(moyenneSource) || !EstNoteReelle(moyenneCible))
        return note;
    // A coded deviation counts as 0, meaning no spread on that side.
    const auto ecart = [](TNote e) -> TNote { return EstNoteReelle(e) ? e : 0; };
    const TNote d = ecart(ecartHautSource), b = ecart(ecartBasSource);
    const TNote D = ecart(ecartHautCible), B = ecart(ecartBasCible);
    if (note == moyenneSource) return moyenneCible;
    if (note > moyenneSource) {
        // No spread above the source average means no slope to apply; returning the target average
        // also avoids dividing by zero.
        if (d == 0) return moyenneCible;
        // The distance to the average is stretched by the ratio of the deviations. With averages
        // 10 to 12 and upper deviations 4 to 3, 14 becomes 12 + 4 x 3 / 4 = 15.00.
        const TCumulNotes r = AjouterCumuls(
            moyenneCible,
            DiviserCumuls(MultiplierNotes(DonnerEcartNotes(note, moyenneSource), D), d));
        // Capped in the wide word, before the cast could cut the value.
        return r > NOTE_VINGT ? NOTE_VINGT : static_cast<TNote>(r);
    }
    if (b == 0) return moyenneCible;
    const TCumulNotes k =
        DiviserCumuls(MultiplierNotes(DonnerEcartNotes(moyenneSource, note), B), b);
    // Tested before subtracting, since the words are unsigned: a grade pushed below zero becomes
    // 0.
    if (k > moyenneCible) return 0;
    return static_cast<TNote>(DonnerEcartCumuls(moyenneCible, k));
}

void HarmoniserNoteEtEcarts(TNote note, TNote ecartHaut, TNote ecartBas, TNote moyenneSource,
                            TNote ecartHautSource, TNote ecartBasSource, TNote moyenneCible,
                            TNote ecartHautCible, TNote ecartBasCible, TNote& noteHarmonisee,
                            TNote& ecartHautHarmonise, TNote& ecartBasHarmonise) {
    noteHarmonisee = HarmoniserNote(note, moyenneSource, ecartHautSource, ecartBasSource,
                                    moyenneCible, ecartHautCible, ecartBasCible);
    const auto remettre = [](TNote ecart, TNote cible, TNote source) -> TNote {
        // Unlike in `HarmoniserNote`, a code in one of the three gives no deviation rather than 0.
        if (!EstNoteReelle(ecart) || !EstNoteReelle(cible) || !EstNoteReelle(source))
            return NOTE_AUCUNE;
        // The same stretch as for the grade: a deviation of 3.00 with 4 to 3 becomes 2.25.
        return NoteDepuisCumul(DiviserCumuls(MultiplierNotes(ecart, cible), source));
    };
    ecartHautHarmonise = remettre(ecartHaut, ecartHautCible, ecartHautSource);
    ecartBasHarmonise = remettre(ecartBas, ecartBasCible, ecartBasSource);
}

}  // namespace korvale
