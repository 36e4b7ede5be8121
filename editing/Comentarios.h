#pragma once

// The data comments (ComentariosDatos) as the comments page shows them:
// the stored text keeps its lines as the data files have them, each ended
// by a carriage return and a line feed; the page's box shows lines.

#include <string>
#include <string_view>

// The text of ComentariosDatos for the box: line breaks as "\n" (a CR LF or
// a lone CR or LF each one break), without the empty last line a final
// break would give. Empty when the buffer does not exist.
std::string ComentariosParaMemo();

// The box's text (Windows-1252, lines split by "\n") as it is stored:
// every break written as CR LF. GuardarComentariosDatos cuts the result.
std::string MemoParaComentarios(std::string_view memo);
