/*
 * Pins down, on literal inputs, how phone numbers are cleaned, padded for an input mask and shown
 * in pairs, and how labels are compared and texts joined into lists. The routines work on the text
 * or bytes handed to them, so no base or set-up is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorTelephoneEleve.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {
namespace {

TEST(UtilitaireTelephone, NumbersBetweenTheirTypedStoredAndShownForms) {
  struct Cas {
    std::string (*routine)(std::string_view);
    std::string entree, attendu;
  };
  // CompleterNumeroPourMasque fills up to 12 characters but leaves an empty text empty;
  // PreparerNumeroPourMasque turns blanks into an empty text. FormaterNumero leaves trailing
  // spaces on a short number, FormaterNumeroTelephone does not.
  const std::vector<Cas> cas = {
      {TUtilitaireTelephone::EpurerNumero, " 01-23.45/67 89 ", "0123456789"},
      {TUtilitaireTelephone::EpurerNumero, "+33 1 23 45 67 89 00 11 22 33", "+3312345678900112233"},
      {TUtilitaireTelephone::CompleterNumeroPourMasque, "0123456789", "0123456789  "},
      {TUtilitaireTelephone::CompleterNumeroPourMasque, "", ""},
      {TUtilitaireTelephone::CompleterNumeroPourMasque, "   ", std::string(12, ' ')},
      {PreparerNumeroPourMasque, "   ", ""},
      {PreparerNumeroPourMasque, "", ""},
      {PreparerNumeroPourMasque, "1234567890123", "1234567890123"},
      {TUtilitaireTelephone::FormaterNumero, "0123456789", "01 23 45 67 89"},
      {TUtilitaireTelephone::FormaterNumero, "01 23 45 67 89", "01 23 45 67 89"},
      {TUtilitaireTelephone::FormaterNumero, "0123456", "01 23 45 6 "},
      {TUtilitaireTelephone::FormaterNumero, "01234", "01 23 4  "},
      {TUtilitaireTelephone::FormaterNumero, "", ""},
      {SupprimerEspacesNumero, " 01 23 45 67 89 00 11 22 33 44 ", "01234567890011223344"},
      {FormaterNumeroTelephone, "01.23.45.67.89", "01 23 45 67 89"},
      {FormaterNumeroTelephone, "0123456789", "01 23 45 67 89"},
      {FormaterNumeroTelephone, "01/23-45\\67 8", "01 23 45 67 8"},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.routine(c.entree), c.attendu) << "[" << c.entree << "]";
  // The search meets what a removal has just formed: xaabby becomes xabby, where ab occurs once
  // more, then xbby.
  EXPECT_EQ(SupprimerSousChaine("ab", "xaabby"), "xbby");  // the first character of each occurrence
}

TEST(UtilitaireTelephone, TheBlockShowsItsPrefixOnlyBeforeANumber) {
  // Two texts of 20 characters, each behind a length byte: the prefix at 0, the number at 21.
  uint8_t bloc[42] = {};
  EcrireTexteCourt(bloc, 20, "+33");
  EcrireTexteCourt(bloc + 21, 20, "612345678");
  // Pairs are cut from the left, so nine digits leave a single one at the end.
  EXPECT_EQ(FormaterNumeroTelephoneAvecIndicatif(bloc, true), "(+33) 61 23 45 67 8");
  EXPECT_EQ(FormaterNumeroTelephoneAvecIndicatif(bloc, false), "61 23 45 67 8");
  EcrireTexteCourt(bloc + 21, 20, "");
  EXPECT_EQ(FormaterNumeroTelephoneAvecIndicatif(bloc, true), "");
}

TEST(UtilitaireTelephone, LabelsCompareWithoutCaseAccentsAndSpaces) {
  struct Cas {
    std::string a, b;
    bool differents;
  };
  // \xE9 and \xE8 are e with an acute and a grave accent. The last pair differs by its final
  // letter, OUVRIER against OUVRIERE, not by the accent.
  for (const Cas& c : std::vector<Cas>{{"Employ\xE9 ", "EMPLOYE", false},
                                       {"Cadre", "Cadres", true},
                                       {"  \xE9l\xE8ve", "ELEVE", false},
                                       {"Ouvrier", "Ouvri\xE8re", true}})
    EXPECT_EQ(SontLibellesDifferents(c.a, c.b), c.differents) << c.a << " / " << c.b;
  EXPECT_EQ(NormaliserLibelle(" \xC9t\xE9 "), "ETE");
}

TEST(UtilitaireTelephone, TextsAndCountsJoinIntoLists) {
  std::string texte;
  // 0 takes the singular, and no separator is added while the text is still empty.
  AjouterNombreSepare(texte, 0, "\xE9l\xE8ve", "\xE9l\xE8ves", ", ");
  EXPECT_EQ(texte, "0 \xE9l\xE8ve");
  AjouterNombreSepare(texte, 3, "\xE9l\xE8ve", "\xE9l\xE8ves", ", ");
  EXPECT_EQ(texte, "0 \xE9l\xE8ve, 3 \xE9l\xE8ves");
  std::string liste;
  AjouterTexteSepare(liste, "absences", " et ");
  // Only the first text of a list gets its capital.
  EXPECT_EQ(liste, "Absences");
  AjouterTexteSepare(liste, "retards", " et ");
  EXPECT_EQ(liste, "Absences et retards");
  std::string vide;
  AjouterTexteSepare(vide, "", ", ");
  EXPECT_EQ(vide, "");
  AjouterTexteSepare(vide, "\xE9t\xE9", ", ");
  EXPECT_EQ(vide, "\xE9t\xE9");  // only a to z are upper-cased
}

}  // namespace
}  // namespace korvale
