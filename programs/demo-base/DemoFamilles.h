#pragma once
// The demonstration school's families and faces: the school's identity line, the guardians of
// every student with their emergency contacts, and a photo of every student and teacher.
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and does nothing when the base lacks the
// tables it fills. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace korvale::demo {

// The school's identity as the establishment parameters hold it: its full name (the line an SMS
// or a letter signs with), address, town, academy, telephone numbers and its number.
void RemplirIdentiteEtablissement();

// One guardian record for every student: person 1 bears the student's name, person 2 (two
// students in three) another; each with the school's town for address, a mobile of the fictional
// "06 00" range (unique to the person), an e-mail address under example.org, and the consents:
// SMS for every person but one in seven, the school's e-mails for every one but one in five, the
// teachers' e-mails for person 1. Every third student also has an emergency contact.
void CreerResponsablesEtContacts();

// The mobile number of person `rang` (1 or 2) of the guardian of the student of rank `rang`
// among the students (as `CreerResponsablesEtContacts` gives it): ten digits "0600xxxxxx".
std::string PortableDemonstration(size_t eleve, int32_t rang);

// A picture for every student and every teacher: the person's initials on a ground whose colour
// follows the name, drawn with the toolkit's canvas and stored as the person's photo.
void CreerPhotos(const std::vector<uint32_t>& professeurs);

}  // namespace korvale::demo
