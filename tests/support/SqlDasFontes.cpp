#include "support/SqlDasFontes.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace folha::test {

namespace sql_fontes {

//! A string literal of the source: its text (escapes resolved), where it starts and ends in the file.
struct Literal {
    std::string texto;
    size_t inicio = 0, fim = 0;
    int linha = 0;
};

//! Every string literal of a C++ text, comments and character literals skipped.
std::vector<Literal> Literais(const std::string &s) {
    std::vector<Literal> literais;
    int linha = 1;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++linha;
            ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                linha += s[i] == '\n';
                ++i;
            }
            i += 2;
        } else if (c == '\'') {
            // A character literal ('"', '\'') is no string; a digit separator (1'000) has no closing quote near.
            size_t j = i + 1;
            if (j < n && s[j] == '\\')
                j += 2;
            else
                ++j;
            i = (j < n && s[j] == '\'') ? j + 1 : i + 1;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !std::isalnum((unsigned char)s[i - 1]))) {
            const size_t abre = s.find('(', i + 2);
            const std::string fecho = ")" + s.substr(i + 2, abre - (i + 2)) + "\"";
            const size_t f = s.find(fecho, abre);
            Literal l{s.substr(abre + 1, f - abre - 1), i, f + fecho.size(), linha};
            linha += int(std::count(l.texto.begin(), l.texto.end(), '\n'));
            literais.push_back(std::move(l));
            i = f + fecho.size();
        } else if (c == '"') {
            Literal l;
            l.inicio = i;
            l.linha = linha;
            ++i;
            while (i < n && s[i] != '"') {
                if (s[i] == '\\' && i + 1 < n) {
                    const char e = s[i + 1];
                    l.texto += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                } else {
                    l.texto += s[i++];
                }
            }
            l.fim = ++i;
            literais.push_back(std::move(l));
        } else {
            ++i;
        }
    }
    return literais;
}

//! What lies between two literals joins them: nothing (adjacent literals), or "+ value +" (a value
//! concatenated in, answered as true with prValor set) within one expression.
bool Junta(const std::string &entre, bool &prValor) {
    const std::string t = Trim(entre);
    prValor = false;
    if (t.empty())
        return true;
    if (t.size() < 2 || t.front() != '+' || t.back() != '+')
        return false;
    int parenteses = 0;
    for (char c : t.substr(1, t.size() - 2)) {
        if (c == ';' || c == '{' || c == '}' || c == '?' || c == ':')
            return false;
        parenteses += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (parenteses < 0)
            return false;
    }
    prValor = parenteses == 0;
    return prValor;
}

//! printf-style places of a Formata text stood in by null.
std::string SemFormatos(const std::string &texto) {
    static const std::regex formato("%(l{0,2}[dis]|[0-9]*[du])");
    return std::regex_replace(texto, formato, "null");
}

//! What stands in for a value concatenated after the text: a condition where one is expected, else null
//! (a code, a reference, a date or a text: null fits every type).
std::string ValorNoLugar(const std::string &antes) {
    static const std::regex condicao(R"(\b(where|and|or|on|having|not)\s*$)", std::regex::icase);
    return std::regex_search(antes, condicao) ? " 1 = 1 " : " null ";
}

} // namespace sql_fontes

std::vector<TextoSqlFonte> TextosDoFonte(const std::string &prArquivo, const std::string &prTexto) {
    using namespace sql_fontes;
    const std::vector<Literal> literais = Literais(prTexto);
    std::vector<TextoSqlFonte> textos;
    for (size_t i = 0; i < literais.size();) {
        TextoSqlFonte t{prArquivo, literais[i].linha, literais[i].texto};
        size_t j = i + 1;
        bool valor = false;
        for (; j < literais.size(); ++j) {
            const std::string entre = prTexto.substr(literais[j - 1].fim, literais[j].inicio - literais[j - 1].fim);
            if (!Junta(entre, valor))
                break;
            t.Sql += (valor ? ValorNoLugar(t.Sql) : "") + literais[j].texto;
        }
        // A value concatenated after the last literal ("... BDREFFN = " + S(ref)).
        const size_t depois = literais[j - 1].fim;
        const size_t proximo = prTexto.find_first_not_of(" \t\r\n", depois);
        if (proximo != std::string::npos && prTexto[proximo] == '+')
            t.Sql += ValorNoLugar(t.Sql);
        t.Sql = SemFormatos(t.Sql);
        textos.push_back(std::move(t));
        i = j;
    }
    return textos;
}

std::vector<TextoSqlFonte> TextosDasFontes(const std::vector<std::string> &prPastas) {
    namespace fs = std::filesystem;
    const fs::path raiz = fs::path(PastaDoProjeto("src")).parent_path();
    std::vector<fs::path> arquivos;
    for (const std::string &pasta : prPastas)
        for (const auto &e : fs::recursive_directory_iterator(raiz / pasta))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                arquivos.push_back(e.path());
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<TextoSqlFonte> textos;
    for (const fs::path &a : arquivos) {
        std::ifstream in(a);
        std::stringstream conteudo;
        conteudo << in.rdbuf();
        for (TextoSqlFonte &t : TextosDoFonte(fs::relative(a, raiz).string(), conteudo.str()))
            textos.push_back(std::move(t));
    }
    return textos;
}

bool EInstrucaoSql(const std::string &prTexto) {
    static const std::regex inicio(
        R"(^\s*(select|insert\s+into|update|delete\s+from|merge\s+into|with|execute\s+procedure)\s)",
        std::regex::icase);
    return std::regex_search(prTexto, inicio);
}

bool EPedacoDeBloco(const std::string &prTexto) {
    static const std::regex variavel(R"(=\s*:[A-Za-z_])");
    return prTexto.find('?') == std::string::npos && std::regex_search(prTexto, variavel);
}

bool ENomeDeObjeto(const std::string &prTexto) {
    static const std::regex nome(R"(^(QRHF?|VWRH|VW|SP|CENTROS|TIPOS)_[A-Z0-9_]*[A-Z0-9]$)");
    return std::regex_match(prTexto, nome);
}

std::vector<std::string> ObjetosDoSql(const std::string &prSql) {
    static const std::regex depois(R"(\b(from|join|into|update|execute\s+procedure)\s+([A-Za-z_][A-Za-z0-9_$]*))",
                                   std::regex::icase);
    // "from" inside extract(... from X), substring(X from 1) and trim(... from X) names no table.
    static const std::regex funcao(R"((extract|substring|trim|position)\s*\([^()]*$)", std::regex::icase);
    std::set<std::string> nomes;
    for (auto it = std::sregex_iterator(prSql.begin(), prSql.end(), depois); it != std::sregex_iterator(); ++it) {
        if (std::regex_search(prSql.substr(0, size_t(it->position(0))), funcao))
            continue;
        std::string nome = UpperCase((*it)[2].str());
        if (nome == "OR" && UpperCase((*it)[1].str()) == "UPDATE")
            continue; // update or insert into T: T comes with "into"
        // A value stood in, a prefix completed by the code ("SP_QRHF_DADOS_IR_"), the system tables.
        if (nome == "NULL" || nome.back() == '_' || nome.rfind("RDB$", 0) == 0 || nome.rfind("MON$", 0) == 0)
            continue;
        nomes.insert(nome);
    }
    return {nomes.begin(), nomes.end()};
}

} // namespace folha::test
