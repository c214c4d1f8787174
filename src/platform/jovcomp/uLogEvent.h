#pragma once
// The audit-log writer a host hands to a general run: the run names the main data of the entry, its
// action kind and text, then writes the entry. The host decides where entries go (the CLI keeps them
// for its JSON, a test reads them); without a sink they are only kept.
#include <functional>
#include <string>
#include <vector>

namespace folha {

//! Action kinds of the audit log.
enum TTipoAcaoLog : int { logInsert = 0, logUpdate = 1, logDelete = 2, logConsulta = 3, logProcesso = 4 };

struct TLogEntrada {
    std::string Campo;  //!< main data column ("BDCODEMP")
    std::string Valor;  //!< its value
    int TipoAcao = 0;   //!< action kind (4: a calculation)
    std::string Acao;   //!< the action's text, one line per row
    //! Every key datum in its order (the first is Campo and Valor).
    std::vector<std::pair<std::string, std::string>> Dados;
};

class TLogEvent {
public:
    std::function<void(const TLogEntrada &)> AoGravar;

    void SetDadosPrincipais(const std::string &prCampo, const std::string &prValor) {
        FAtual.Campo = prCampo;
        FAtual.Valor = prValor;
        FAtual.Dados = {{prCampo, prValor}};
    }
    //! One more key datum after the main one ("BDCODCOL" after "BDCODEMP").
    void AddDadosPrincipais(const std::string &prCampo, const std::string &prValor) {
        if (FAtual.Dados.empty())
            SetDadosPrincipais(prCampo, prValor);
        else
            FAtual.Dados.emplace_back(prCampo, prValor);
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
    //! Writes the entry as it stands (the screens' name for GravaLog).
    void Logger() { GravaLog(); }
    const std::vector<TLogEntrada> &Entradas() const { return FEntradas; }
    const TLogEntrada &Atual() const { return FAtual; }

private:
    TLogEntrada FAtual;
    int FTipo = 0;
    std::vector<TLogEntrada> FEntradas;
};

//! Writes the entry into the audit table (QRH_LOG_EVENTOS) in the transaction open on the current
//! attachment: the screen's class, the user, the action kind, the key data "BDCODEMP=1;BDCODCOL=4" and the
//! lines of the action.
void GravaLogNoBanco(const TLogEntrada &prEntrada, const std::string &prFormulario, int prCodUsuario);

} // namespace folha
