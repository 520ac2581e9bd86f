#pragma once
// Students' logins and passwords for the web services: login 1 (typed by the student, unique
// among the students), login 2 (a random identifier of the digital workspace, not checked) and
// a password with its "chosen by the student" flag. All three are stored coded (TLogin for the
// logins, TMotDePasse for the password) and compared through their decoded texts.
//
// Login 1 is built from the name and first name in capitals without apostrophes, commas,
// hyphens and underscores (spaces kept): the name alone when longer than 4 characters, else
// completed from the first name to 5 and with random digits 0 to 8 up to 5; then a suffix 1,
// 2, ... up to 1000 while another student has it. The short form takes 3 letters of the name and
// 2 of the first name; the random form 5 distinct capitals.
// Routines on the current student unless named otherwise. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/system/ListeNumeros.h"

namespace korvale {

// The login texts built from a name and a first name (the students' and the guardians'):
// upper-cased without apostrophes, commas, hyphens and underscores; scheme 0 the name, completed
// from the first name up to 5 characters when it has 4 or fewer; scheme 1 three characters of the
// name and two of the first name; random digits appended while 4 characters or fewer.
std::string TexteLoginNomPrenom(const std::string& nom, const std::string& prenom);
std::string TexteLoginCourtNomPrenom(const std::string& nom, const std::string& prenom);
// A coded login (36 characters) of `texte`.
std::string CoderLoginCourt(const std::string& texte);
// The coded `texte`, then `texte` followed by 1, 2 ... while `estUtilise` holds (after 1000
// suffixes the last candidate as it is).
std::string LoginCodeUnique(const std::string& texte, const std::function<bool(const std::string&)>& estUtilise);
// A coded random login of 5 distinct capitals, drawn again while `estUtilise` holds (after 1000
// draws the last one as it is).
std::string LoginAleatoireUnique(const std::function<bool(const std::string&)>& estUtilise);

// Registers the requests of logins and passwords (with the table's).
void EnregistrerRequetesLoginsEleve();

// True when a student other than the current one has login 1 `codee` (a coded login).
bool EstLoginEleveUtilise(const std::string& codee);

// Coded logins, unique among the students (after 1000 suffixes the last candidate as it is).
void GenererLoginEleve(std::string& codee);
void GenererLoginCourtEleve(std::string& codee);
void GenererLoginAleatoireEleve(std::string& codee);
void GenererLogin2Eleve(std::string& codee);  // 16 distinct capitals and digits
// `longueur` distinct capitals and digits, in clear.
std::string GenererMotDePasseAleatoireEleve(int32_t longueur);

// 0x802A0220: refused (no bracket, nothing written) when another student has the login.
bool ModifierLoginEleve(const std::string& codee);
// 0x802A0221: the password and its flag in one write.
bool ModifierMotDePasseEleve(const std::string& codee, bool choisi);
bool ModifierLogin2Eleve(const std::string& codee);  // 0x802A022F

// The list forms 0x802A0222 (kind 0 from the names, 1 short, 2 random; any other kind changes
// nothing), 0x802A0223 (6-character passwords) and 0x802A0230: the answer names every listed
// student that exists, changed or not.
void GenererLoginsEleves(TListeNumeros& liste, uint32_t sorte);
void GenererMotsDePasseEleves(TListeNumeros& liste);
void GenererLogins2Eleves(TListeNumeros& liste);

std::string DonnerLoginEleve();
std::string DonnerLogin2Eleve();
std::string DonnerMotDePasseEleve();
bool EstMotDePasseChoisiEleve();

// The web password change of the current student: `ancien` must be the stored password and
// `nouveau` differ from login 1 (both compared in lower case); stored in capitals, chosen.
bool ModifierMotDePasseWebEleve(const std::string& ancien, const std::string& nouveau);

}  // namespace korvale
