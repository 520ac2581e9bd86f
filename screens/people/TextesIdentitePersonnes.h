#pragma once
// The texts of the persons' identity cards (responsible persons of a student, teachers): each a
// translation key with its French text built in (Windows-1252), so that a card, a hint or a
// question reads French even when the dictionary lacks the key.
#include <string>

namespace korvale {

// The translation of `cle`, or its built-in text; the key itself only for a key the cards do
// not know.
std::string TexteIdentitePersonne(const char* cle);
// A question of the cards before a permission is withdrawn: the key's format ("%s") filled with
// the person's name.
std::string QuestionIdentitePersonne(const char* cle, const std::string& nom);

}  // namespace korvale
