#pragma once
// The audit-log writer a host hands to a general run: the run names the main data of the entry, its
// action kind and text, then writes the entry. The host decides where entries go (the CLI keeps them
// for its JSON, a test reads them); without a sink they are only kept.
#include <functional>
#include <string>
#include <vector>

namespace folha {

struct TLogEntrada {
    std::string Campo;  //!< main data column ("BDCODEMP")
    std::string Valor;  //!< its value
    int TipoAcao = 0;   //!< action kind (4: a calculation)
    std::string Acao;   //!< the action's text, one line per row
};

class TLogEvent {
public:
    std::function<void(const TLogEntrada &)> AoGravar;

    void SetDadosPrincipais(const std::string &prCampo, const std::string &prValor) {
        FAtual.Campo = prCampo;
        FAtual.Valor = prValor;
    }
    void SetAcao(int prTipoAcao, const std::string &prAcao) {
        FAtual.TipoAcao = prTipoAcao;
        FAtual.Acao = prAcao;
    }
    //! Starts the log of a run of the given kind of screen (the entry's data are reset).
    void InicializaVariaveis(int prTipo) {
        FTipo = prTipo;
        ResetaVariaveis();
    }
    void SetTipoAcao(int prTipoAcao) { FAtual.TipoAcao = prTipoAcao; }
    //! Adds a line to the action's text.
    void AddAcao(const std::string &prLinha) { FAtual.Acao += (FAtual.Acao.empty() ? "" : "\n") + prLinha; }
    int Tipo() const { return FTipo; }
    //! Writes the entry as it stands.
    void GravaLog() {
        FEntradas.push_back(FAtual);
        if (AoGravar)
            AoGravar(FAtual);
    }
    void ResetaVariaveis() { FAtual = TLogEntrada{}; }
    const std::vector<TLogEntrada> &Entradas() const { return FEntradas; }

private:
    TLogEntrada FAtual;
    int FTipo = 0;
    std::vector<TLogEntrada> FEntradas;
};

} // namespace folha
