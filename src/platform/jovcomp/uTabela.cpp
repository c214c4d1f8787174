#include "platform/jovcomp/uTabela.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <map>
#include <mutex>

namespace folha::tabela {

bool TextoParaBool(const std::string &text) { return SameText(Trim(text), "TRUE"); }

std::string NumeroSql(const std::string &texto, const char *campo) {
    // The value goes into the statement as text: only a plain decimal number may pass.
    auto valor = Currency::Parse(StringReplace(Trim(texto), ",", "."));
    if (!valor)
        throw EDadosInvalidos(std::string("Valor inválido para ") + campo + ": \"" + texto + "\"");
    return valor->ToString(4);
}

void Commit(TDAOFactory &dao) {
    if (dao.FState < 2)
        dao.CommitRetanning();
}

void Rollback(TDAOFactory &dao) {
    if (dao.FState < 2)
        dao.RollBack();
}

std::unique_ptr<TListaScript> CommitScript(TDAOFactory &dao) { return dao.GetInsertListaScript({}); }

void ResolvePosicoes(const TDAOFactory &dao, const TColuna *colunas, size_t n, int *pos) {
    for (size_t i = 0; i < n; ++i)
        pos[i] = dao.FindField(colunas[i].Campo);
}

namespace {
struct Registro {
    std::mutex mutex;
    std::map<std::string, TClasseTabela> classes; //!< by upper-case name
};
Registro &Classes() {
    static Registro registro;
    return registro;
}
} // namespace

bool Registra(TClasseTabela classe) {
    auto &r = Classes();
    std::lock_guard lock(r.mutex);
    std::string chave = UpperCase(classe.Classe);
    return r.classes.emplace(std::move(chave), std::move(classe)).second;
}

const TClasseTabela *ClasseTabela(const std::string &classe) {
    auto &r = Classes();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(UpperCase(classe));
    return it == r.classes.end() ? nullptr : &it->second;
}

std::vector<const TClasseTabela *> ClassesTabela() {
    auto &r = Classes();
    std::lock_guard lock(r.mutex);
    std::vector<const TClasseTabela *> todas;
    for (const auto &[nome, c] : r.classes)
        todas.push_back(&c);
    return todas;
}

TDAOFactory *CriaTabela(const std::string &classe, TComponent *prOwner) {
    const TClasseTabela *c = ClasseTabela(classe);
    if (!c)
        throw EDadosInvalidos("Classe de tabela não registrada: \"" + classe + "\"");
    return c->Criar(prOwner);
}

} // namespace folha::tabela
