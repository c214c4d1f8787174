#include "platform/jovcomp/uInconsistencias.h"

#include "platform/Exceptions.h"
#include "platform/jovcomp/uDialogs.h"

#include <algorithm>

namespace folha {

void TInconsistencias_JOV::Add(TTipoInconsistencia tipo, const std::string &texto, TCategoriaInconsistencia categoria,
                               std::string texto2) {
    TInconsistencia item;
    item.Tipo = tipo;
    item.Texto = texto;
    item.Categoria = std::move(categoria);
    item.Texto2 = std::move(texto2);
    itens_.push_back(std::move(item));
}

namespace uinconsistencias_detail {
TInconsistencia Make(TTipoInconsistencia tipo, const std::string &texto, bool flag, std::any objeto,
                     TCategoriaInconsistencia categoria, std::string json, std::string texto2) {
    TInconsistencia item;
    item.Tipo = tipo;
    item.Texto = texto;
    item.Flag = flag;
    item.Objeto = std::move(objeto);
    item.Categoria = std::move(categoria);
    item.Json = std::move(json);
    item.Texto2 = std::move(texto2);
    return item;
}
} // namespace uinconsistencias_detail

using uinconsistencias_detail::Make;

void TInconsistencias_JOV::Add_Erro(const std::string &texto, bool flag, std::any objeto,
                                    TCategoriaInconsistencia categoria, std::string json, std::string texto2) {
    itens_.push_back(Make(TTipoInconsistencia::tiErro, texto, flag, std::move(objeto), std::move(categoria),
                          std::move(json), std::move(texto2)));
}

void TInconsistencias_JOV::Add_Atencao(const std::string &texto, bool flag, std::any objeto,
                                       TCategoriaInconsistencia categoria, std::string json, std::string texto2) {
    itens_.push_back(Make(TTipoInconsistencia::tiAtencao, texto, flag, std::move(objeto), std::move(categoria),
                          std::move(json), std::move(texto2)));
}

void TInconsistencias_JOV::Add_Informativo(const std::string &texto, bool flag, std::any objeto,
                                           TCategoriaInconsistencia categoria, std::string json,
                                           std::string texto2) {
    itens_.push_back(Make(TTipoInconsistencia::tiInformativo, texto, flag, std::move(objeto), std::move(categoria),
                          std::move(json), std::move(texto2)));
}

void TInconsistencias_JOV::Add_Informativo_Contabil(const std::string &texto, int plano_online,
                                                    const std::string &classificacao, std::any objeto) {
    auto item = Make(TTipoInconsistencia::tiInformativo, texto, true, std::move(objeto), {}, "", "");
    item.Contabil = true;
    item.PlanoOnline = plano_online;
    item.Classificacao = classificacao;
    itens_.push_back(std::move(item));
}

void TInconsistencias_JOV::Add_Erro_Contabil(const std::string &texto, int plano_online,
                                             const std::string &classificacao, std::any objeto,
                                             const std::string &texto2) {
    auto item = Make(TTipoInconsistencia::tiErro, texto, true, std::move(objeto), {}, "", texto2);
    item.Contabil = true;
    item.PlanoOnline = plano_online;
    item.Classificacao = classificacao;
    itens_.push_back(std::move(item));
}

std::string TInconsistencias_JOV::TextoLinha(int linha, const std::string &texto) {
    return "Linha " + std::to_string(linha) + ": " + texto;
}

int TInconsistencias_JOV::CountTipo(TTipoInconsistencia tipo) const {
    return static_cast<int>(
        std::count_if(itens_.begin(), itens_.end(), [tipo](const TInconsistencia &i) { return i.Tipo == tipo; }));
}

int TInconsistencias_JOV::CountErros() const { return CountTipo(TTipoInconsistencia::tiErro); }
int TInconsistencias_JOV::CountAtencao() const { return CountTipo(TTipoInconsistencia::tiAtencao); }
int TInconsistencias_JOV::CountInformativo() const { return CountTipo(TTipoInconsistencia::tiInformativo); }

const TInconsistencia &TInconsistencias_JOV::GetItem(int index) const {
    if (index < 0 || index >= Count())
        throw EInternalError("TInconsistencias_JOV.GetItem: índice " + std::to_string(index) +
                             " fora da lista (" + std::to_string(Count()) + " itens)");
    return itens_[static_cast<size_t>(index)];
}

void TInconsistencias_JOV::ClearAtencao() {
    std::erase_if(itens_, [](const TInconsistencia &i) { return i.Tipo == TTipoInconsistencia::tiAtencao; });
}

void TInconsistencias_JOV::Execute(bool /*modal*/, bool mostra_erros, bool mostra_atencao, bool mostra_informativo,
                                   const std::string &titulo) {
    if (mostra_erros && mostra_atencao && mostra_informativo) {
        Dialogs().ShowInconsistencias(*this, titulo);
        return;
    }
    TInconsistencias_JOV visiveis;
    for (const auto &i : itens_) {
        bool mostra = i.Tipo == TTipoInconsistencia::tiErro      ? mostra_erros
                      : i.Tipo == TTipoInconsistencia::tiAtencao ? mostra_atencao
                                                                 : mostra_informativo;
        if (mostra)
            visiveis.itens_.push_back(i);
    }
    Dialogs().ShowInconsistencias(visiveis, titulo);
}

const char *TInconsistencias_JOV::NomeTipo(TTipoInconsistencia tipo) {
    switch (tipo) {
    case TTipoInconsistencia::tiErro: return "Erro";
    case TTipoInconsistencia::tiAtencao: return "Atenção";
    case TTipoInconsistencia::tiInformativo: return "Informativo";
    }
    return "";
}

} // namespace folha
