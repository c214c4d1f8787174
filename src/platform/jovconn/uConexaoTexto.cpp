/*
 * Works on SQL text alone, with no connection involved: it checks names, turns literal employee
 * codes into bound parameters and cuts scripts into statements. The parameter rewrite walks a
 * statement once, using small scanners that take a position and return the next one, or npos when
 * the text does not fit. The script splitter is a separate scan that carries the current
 * terminator from one statement to the next. Both step over quoted text whole, so nothing inside
 * quotes is taken for syntax.
 */
#include "platform/jovconn/uConexaoTexto.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cctype>

namespace folha {

namespace conexao_detail {

// An empty string fails, as does a name with a quote, space or dot; a leading digit passes. The
// cast matters because isalnum is undefined for negative char values.
bool IsIdentifier(const std::string &s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
    });
}

namespace {

bool LetraDeNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

//! Whether `palavra` (lower case) stands at `i` of `sql`, in any case.
bool Palavra(const std::string &sql, size_t i, const char *palavra) {
    for (; *palavra; ++palavra, ++i)
        if (i >= sql.size() || std::tolower(static_cast<unsigned char>(sql[i])) != *palavra)
            return false;
    return true;
}

//! Spaces from `i` on: where they end, or npos when there are none.
size_t PulaEspacos(const std::string &sql, size_t i) {
    const size_t j = sql.find_first_not_of(" \t\r\n", i);
    return j == i ? std::string::npos : j;
}

//! Where the spaces from `i` on end (`i` itself when there are none).
size_t SoEspacos(const std::string &sql, size_t i) {
    const size_t j = sql.find_first_not_of(" \t\r\n", i);
    return j == std::string::npos ? sql.size() : j;
}

//! The unsigned whole number (at most 18 digits) at `i`: where it ends, or npos.
size_t LeNumero(const std::string &sql, size_t i, int64_t &valor) {
    // Eighteen digits always fit in int64_t. With a nineteenth, the loop stops on a digit, which
    // LetraDeNome accepts, so the number is refused rather than cut short; "12a" and "10.5" are
    // refused the same way.
    size_t j = i;
    valor = 0;
    while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])) && j - i < 18)
        valor = valor * 10 + (sql[j++] - '0');
    return j == i || (j < sql.size() && (LetraDeNome(sql[j]) || sql[j] == '.')) ? std::string::npos : j;
}

} // namespace

// Replaces the numbers compared with bdcodcol by marks, so statements differing only in those
// numbers share one text. With "A = ? and BDCODCOL between 10 and 20 and B = ?" and values x, y,
// the result is "A = ? and BDCODCOL between ? and ? and B = ?" with x, 10, 20, y. On false, texto
// and valores are untouched. valores must not be the same vector as params, whose tail is read
// after valores is assigned.
bool FaixaComoParametros(const std::string &sql, const std::vector<Variant> &params, std::string &texto,
                         std::vector<Variant> &valores) {
    static const std::string coluna = "bdcodcol";
    const auto igual = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    if (std::search(sql.begin(), sql.end(), coluna.begin(), coluna.end(), igual) == sql.end())
        return false;
    size_t inicio = sql.find_first_not_of(" \t\r\n(");
    if (inicio == std::string::npos ||
        !(Palavra(sql, inicio, "select") || Palavra(sql, inicio, "with") || Palavra(sql, inicio, "insert") ||
          Palavra(sql, inicio, "update") || Palavra(sql, inicio, "delete")))
        return false;
    std::string novo;
    std::vector<Variant> novos;
    // copiado is the end of the source text already dealt with, marcas the caller's marks seen so
    // far, and usados how many of the caller's values are already in novos.
    size_t copiado = 0, marcas = 0, usados = 0;
    char aspa = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (aspa) {
            aspa = c == aspa ? 0 : aspa; // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'' || c == '"') {
            aspa = c;
            continue;
        }
        if (c == '?') {
            ++marcas;
            continue;
        }
        // The character before must not belong to a name, so XBDCODCOL is passed over while
        // E.BDCODCOL matches. A longer name such as BDCODCOLX fails below, where a space or "="
        // must follow.
        if ((i > 0 && LetraDeNome(sql[i - 1])) || !Palavra(sql, i, "bdcodcol"))
            continue;
        int64_t de = 0, ate = 0;
        size_t j = PulaEspacos(sql, i + 8);
        // Both ends must be plain numbers; "between 5 and ?" stays as written, and its mark is
        // counted when the scan reaches it.
        const bool faixa =
            j != std::string::npos && Palavra(sql, j, "between") &&
            (j = PulaEspacos(sql, j + 7)) != std::string::npos && (j = LeNumero(sql, j, de)) != std::string::npos &&
            (j = PulaEspacos(sql, j)) != std::string::npos && Palavra(sql, j, "and") &&
            (j = PulaEspacos(sql, j + 3)) != std::string::npos && (j = LeNumero(sql, j, ate)) != std::string::npos;
        // One employee's code ("BDCODCOL = 123"): the statements of an employee's calculation that name
        // him run prepared once, not once per employee.
        const bool um = !faixa && (j = SoEspacos(sql, i + 8)) < sql.size() && sql[j] == '=' &&
                        (j = LeNumero(sql, SoEspacos(sql, j + 1), de)) != std::string::npos;
        if (!faixa && !um)
            continue;
        if (marcas > params.size())
            return false; // fewer values than marks: the statement refuses them as it stands
        novo.append(sql, copiado, i + 8 - copiado).append(faixa ? " between ? and ?" : " = ?");
        // Marks bind by position, so the caller's values for earlier marks go in before the new
        // numbers.
        novos.insert(novos.end(), params.begin() + std::ptrdiff_t(usados), params.begin() + std::ptrdiff_t(marcas));
        novos.emplace_back(de);
        if (faixa)
            novos.emplace_back(ate);
        usados = marcas;
        copiado = j;
        // The loop's own increment then resumes right after the number.
        i = j - 1;
    }
    if (copiado == 0)
        return false;
    texto = std::move(novo.append(sql, copiado, std::string::npos));
    valores = std::move(novos);
    valores.insert(valores.end(), params.begin() + std::ptrdiff_t(std::min(usados, params.size())), params.end());
    return true;
}

} // namespace conexao_detail

// Comments are dropped, blank statements are skipped, and the terminators are not part of what is
// returned. A body with inner ";" stays whole only if SET TERM has chosen another terminator
// before it.
std::vector<std::string> TConexao::SplitScript(const std::string &script) {
    std::vector<std::string> out;
    std::string term = ";";
    std::string current;
    size_t i = 0;
    auto flush = [&] {
        std::string s = Trim(current);
        if (!s.empty())
            out.push_back(s);
        current.clear();
    };
    while (i < script.size()) {
        // SET TERM at the start of a statement changes the terminator.
        if (Trim(current).empty() && StartsText("SET TERM", std::string_view(script).substr(i))) {
            size_t end = script.find(term, i);
            if (end == std::string::npos)
                break;
            // The old terminator closes the command: under ";", "SET TERM ^ ;" yields "^", and
            // later "SET TERM ; ^" brings ";" back.
            std::string new_term = Trim(script.substr(i + 8, end - i - 8));
            i = end + term.size();
            term = new_term.empty() ? ";" : new_term;
            current.clear();
            continue;
        }
        char c = script[i];
        // Quoted text is copied whole before comments and terminators are looked for, so 'a;b--c'
        // stays intact. An unclosed quote takes the rest of the script.
        if (c == '\'' || c == '"') {
            size_t end = i + 1;
            while (end < script.size()) {
                if (script[end] == c) {
                    if (end + 1 < script.size() && script[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            current += script.substr(i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            size_t end = script.find('\n', i);
            // The line break is left in place so that it still separates the words on either side.
            i = end == std::string::npos ? script.size() : end;
            continue;
        }
        if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
            size_t end = script.find("*/", i + 2);
            i = end == std::string::npos ? script.size() : end + 2;
            continue;
        }
        if (script.compare(i, term.size(), term) == 0) {
            flush();
            i += term.size();
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement counts even without a terminator after it.
    flush();
    return out;
}

} // namespace folha
