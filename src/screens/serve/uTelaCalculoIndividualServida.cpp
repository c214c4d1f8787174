// The individual calculation of one employee's normal payroll served to a browser, over the calculation
// grid and the payroll's own calculate and store road: it opens the stored month (or calculates a new
// one), forwards the grid's keys, editor and menu, recalculates on F5 and Ctrl+F5, and stores on spOK or
// PageDown in one transaction that first reads the stored rows again and refuses when another process
// changed them since they were loaded.
//
// This unit stands alone: the individual calculation form with its states, locks and eSocial reopening
// registers itself under the same class name and takes its place (remove this file then).
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "screens/controls/StringGrid_Calculo.h"
#include "screens/kit/uTelaServida.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace folha {
namespace {

constexpr const char *Classe = "TfrCalculoIndividualFolhaNormal";
constexpr int VK_NEXT = 34; //!< PageDown: stores, as the form's key map does

class TTelaCalculoIndividual : public TTela {
public:
    TTelaCalculoIndividual() : TTela(nullptr) {}
    std::string ClassName() const override { return Classe; }
};

int Parametro(const TParametrosTela &p, const std::string &nome, int padrao) {
    auto it = p.find(nome);
    if (it == p.end() || it->second.empty())
        return padrao;
    char *fim = nullptr;
    const long v = std::strtol(it->second.c_str(), &fim, 10);
    if (*fim || v <= 0 || v > 99999999)
        throw ETelaRecusa("O parâmetro " + nome + " deve ser um número inteiro positivo.", false);
    return int(v);
}

std::string Mes(int ref) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%04d", ref % 100, ref / 100);
    return s;
}

class TTelaCalculoIndividualServida : public ITelaServida {
public:
    explicit TTelaCalculoIndividualServida(const TParametrosTela &p)
        : empresa_(Parametro(p, "empresa", 1)), colaborador_(Parametro(p, "colaborador", 0)),
          referencia_(Parametro(p, "referencia", 0)) {
        if (!colaborador_ || !referencia_ || referencia_ % 100 < 1 || referencia_ % 100 > 12)
            throw ETelaRecusa("Informe o colaborador e a referência (AAAAMM) do cálculo.", false);
        tela_.Caption = "Cálculo individual - folha normal";
        grade_ = std::make_unique<TStringGrid_Calculo>(&tela_);
        grade_->Empresa = empresa_;
        grade_->Colaborador = colaborador_;
        grade_->RefCalculo = referencia_;
        grade_->TipoCalculo = TTipoCalculoRH::tcalcFolhaNormal;
        grade_->PanelFormula = &painel_;
        grade_->OnF5 = [this](TStringGrid_Calculo &g, TListaVerbasGrid &l) { Calcula(g, &l); };
        grade_->OnCtrlF5 = [this](TStringGrid_Calculo &g, TListaVerbasGrid &) { Calcula(g, nullptr); };
        nome_ = NomeDoColaborador();
        Carrega();
    }

    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = Classe;
        v.titulo = tela_.Caption;
        v.status = status_;
        v.habilitada = somenteLeitura_.empty();
        v.foco = grade_->EstaEditando() && grade_->Editor() ? grade_->Editor()->nome : "sgVerbas";
        TVisaoControle grade{"grade", {}, grade_->Visao()};
        v.controles["sgVerbas"] = std::move(grade);
        v.controles["lbColaborador"] = {
            "rotulo", {{"texto", "Colaborador: " + std::to_string(colaborador_) + " - " + nome_}}, {}};
        v.controles["lbReferencia"] = {"rotulo", {{"texto", "Referência: " + Mes(referencia_)}}, {}};
        v.controles["pnFormula"] = {
            "painel", {{"texto", painel_.Caption}, {"dica", painel_.ShowHint ? painel_.Hint : ""}}, {}};
        const bool pode = somenteLeitura_.empty();
        v.controles["spOK"] = {
            "botao", {{"texto", "Gravar"}, {"habilitado", pode && grade_->AlterouCalculo() ? "1" : "0"}}, {}};
        v.controles["spRecalcularFolha"] = {
            "botao", {{"texto", "Recalcular"}, {"habilitado", pode && grade_->PodeCalcular() ? "1" : "0"}}, {}};
        if (!somenteLeitura_.empty())
            v.controles["lbAviso"] = {"rotulo", {{"texto", somenteLeitura_}, {"estilo", "desconto"}}, {}};
        for (const TInconsistencia &i : inconsistencias_.Itens())
            v.inconsistencias.push_back(i.Texto);
        return v;
    }

    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args,
                 ISaidaTela &saida) override {
        saida_ = &saida;
        struct Limpa {
            ISaidaTela *&s;
            ~Limpa() { s = nullptr; }
        } limpa{saida_};
        if (controle == "sgVerbas")
            ComandoGrade(evento, args);
        else if (controle == "spOK" && evento == "clicar")
            Grava();
        else if (controle == "spRecalcularFolha" && evento == "clicar") {
            if (PodeAlterar())
                grade_->ExecuteCtrlF5();
            Alterado();
        } else if (controle == "tela" && evento == "tecla") {
            if (ArgInteiro(args, "tecla") != VK_NEXT)
                throw ETelaRecusa("Tecla sem ação nesta tela.", false);
            Grava();
        } else if (controle == "sgVerbas" || controle == "spOK" || controle == "spRecalcularFolha" ||
                   controle == "tela")
            throw ETelaRecusa("Evento desconhecido: " + controle + "." + evento + ".", true);
        else
            throw ETelaRecusa("Controle desconhecido: " + controle + ".", true);
    }

    std::string ChaveEdicao() const override {
        return std::to_string(empresa_) + "/" + std::to_string(colaborador_) + "/" + std::to_string(referencia_) + "/" +
               Classe;
    }
    void SomenteLeitura(const std::string &motivo) override {
        somenteLeitura_ = motivo;
        grade_->SetPodeCalcular(false);
    }

private:
    void ComandoGrade(const std::string &evento, const TArgsTela &args) {
        auto celula = [&] {
            if (args.count("linha")) {
                const int l = ArgInteiro(args, "linha"), c = ArgInteiro(args, "coluna");
                if (l < 1 || l >= grade_->RowCount() || c < 0 || c >= grade_->ColCount())
                    throw ETelaRecusa("Célula fora da grade: linha " + std::to_string(l) + ", coluna " +
                                          std::to_string(c) + ".",
                                      false);
                return std::pair{l, c};
            }
            return std::pair{grade_->LinhaAtual(), grade_->ColunaAtual()};
        };
        if (evento == "selecionar") {
            const auto [l, c] = celula();
            grade_->Click(l, c);
        } else if (evento == "tecla") {
            const int tecla = ArgInteiro(args, "tecla"), shift = ArgInteiro(args, "shift", ssNenhum);
            const auto [l, c] = celula();
            if (tecla == VK_NEXT && shift == ssNenhum) {
                Grava();
                return;
            }
            if (!PodeAlterar())
                return;
            grade_->SetCelulaAtual(l, c);
            grade_->KeyDown(tecla, shift);
        } else if (evento == "editor") {
            if (!grade_->EstaEditando())
                throw ETelaRecusa("Nenhuma célula em edição.", false);
            if (args.count("texto"))
                grade_->SetTextoEditor(ArgTexto(args, "texto"));
            grade_->NewEditKeyDown(ArgInteiro(args, "tecla"), ArgInteiro(args, "shift", ssNenhum));
        } else if (evento == "menu") {
            const std::string item = ArgTexto(args, "item");
            grade_->MenuPopup().Popup();
            if (!grade_->MenuPopup().Item(item))
                throw ETelaRecusa("Item de menu desconhecido: " + item + ".", true);
            if (!grade_->MenuPopup().Clica(item))
                throw ETelaRecusa("Item de menu indisponível: " + item + ".", false);
        } else
            throw ETelaRecusa("Evento desconhecido: sgVerbas." + evento + ".", true);
        Alterado();
    }

    bool PodeAlterar() {
        if (somenteLeitura_.empty())
            return true;
        DlgWarOk(somenteLeitura_);
        return false;
    }
    void Alterado() {
        if (grade_->AlterouCalculo())
            status_ = gravado_ ? "Alterando" : "Novo registro";
    }

    std::string NomeDoColaborador() {
        TQueryResult r = ConexaoAtual()->Query(
            "select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa_, colaborador_});
        if (r.rows.empty())
            throw ETelaRecusa("Colaborador " + std::to_string(colaborador_) + " não cadastrado na empresa " +
                                  std::to_string(empresa_) + ".",
                              false);
        return r.rows[0][0].AsString();
    }

    //! The stored rows of the month, as the grid reads them.
    std::unique_ptr<TSQLMGR> LinhasGravadas() {
        std::unique_ptr<TSQLMGR> linhas(TSQLMGR::CreateMgr(nullptr));
        linhas->CommandText(
            "select BDCODVER, BDFORMREFAUX, BDFORMREF, BDFORMVAL, BDCOMPESP, BDORVERBAFN BDORVERBA, BDREFVFN "
            "BDREFV_MAX, "
            "BDREFVFN BDREFV_SUM, BDREFAUXVFN BDREFAUXV_SUM, BDREFAUXVFN BDREFAUXV_MAX, BDVALVFN BDVALV, BDVALVIFN "
            "BDVALVI, BDIGNREFAVFN BDIGNREFAV, BDIGNREFVFN BDIGNREFV, BDIGNVALVFN BDIGNVALV, BDALTINT from "
            "QRHF_EMP_TVERBAFN where BDCODEMP = " +
            std::to_string(empresa_) + " and BDCODCOL = " + std::to_string(colaborador_) +
            " and BDREFFN = " + std::to_string(referencia_) + " order by BDCODVER");
        return linhas;
    }
    //! What was stored of the month, a line per item: compared at the store with what was loaded.
    std::string Gravado() {
        TQueryResult r = ConexaoAtual()->Query(
            "select BDCODVER, BDREFVFN, BDREFAUXVFN, BDVALVFN, BDIGNREFAVFN, BDIGNREFVFN, BDIGNVALVFN from "
            "QRHF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? order by BDCODVER",
            {empresa_, colaborador_, referencia_});
        std::string s;
        for (const auto &linha : r.rows) {
            for (const Variant &v : linha)
                s += v.AsString() + "|";
            s += "\n";
        }
        return s;
    }

    void Carrega() {
        impressao_ = Gravado();
        gravado_ = !impressao_.empty();
        if (gravado_) {
            std::unique_ptr<TSQLMGR> linhas = LinhasGravadas();
            grade_->LimpaGrid();
            grade_->SetListaVerbasGrid(*linhas);
            status_ = "Gravado";
        } else {
            grade_->ExecuteCtrlF5();
            status_ = "Novo registro";
        }
        grade_->SetAlterouCalculo(false);
    }

    std::unique_ptr<TCalculo_FolhaNormal> Seleciona(bool grava) {
        std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&owner_));
        calculo->SetInconsistencia(&inconsistencias_);
        calculo->pGravaCalculo(grava);
        TParCalculo filtro;
        filtro.wRecalcula = true;
        calculo->Select_Calc(&owner_, referencia_, "BDCODEMP = " + std::to_string(empresa_),
                             "BDCODCOL = " + std::to_string(colaborador_), nullptr, filtro, TDateTime(), TDateTime());
        calculo->First();
        if (calculo->Eof()) {
            calculo->FreeCalc();
            throw EDadosInvalidos("O colaborador " + std::to_string(colaborador_) + " não tem contrato a calcular em " +
                                  Mes(referencia_) + ".");
        }
        return calculo;
    }

    //! The month calculated from the configuration (prLista nullptr) or from the grid's rows; nothing stored.
    void Calcula(TStringGrid_Calculo &g, TListaVerbasGrid *prLista) {
        inconsistencias_.Clear();
        std::unique_ptr<TCalculo_FolhaNormal> calculo = Seleciona(false);
        TListaVerbasGrid lista;
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        try {
            if (prLista)
                calculo->ExecuteCalc(prLista);
            else
                calculo->Execute();
            TDAOFactory::ExecutaScriptTrans_Rollback(); // a calculation on screen writes nothing
        } catch (...) {
            TDAOFactory::ExecutaScriptTrans_Rollback();
            calculo->FreeCalc();
            throw;
        }
        lista.Assign(*calculo->FVerbas);
        calculo->FreeCalc();
        g.SetListaVerbasGrid(lista);
    }

    //! Stores the month as the grid holds it: rows, accounting and all, in one transaction.
    void Grava() {
        if (!PodeAlterar())
            return;
        inconsistencias_.Clear();
        std::unique_ptr<TCalculo_FolhaNormal> calculo = Seleciona(true);
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        try {
            if (Gravado() != impressao_) {
                TDAOFactory::ExecutaScriptTrans_Rollback();
                calculo->FreeCalc();
                DlgWarOk("O cálculo de " + Mes(referencia_) +
                         " deste colaborador foi alterado por outro processo "
                         "depois de aberto nesta tela. Nada foi gravado: abra o cálculo de novo.");
                return;
            }
            saida_->Progresso("Gravando o cálculo", 0, 1);
            calculo->ExecuteCalc(&grade_->GetListaVerbasGrid());
            calculo->CommitCalculo();
            Espera();
            if (saida_->Cancelado()) {
                TDAOFactory::ExecutaScriptTrans_Rollback();
                calculo->FreeCalc();
                DlgInfOk("Gravação cancelada: nada foi gravado.");
                return;
            }
            TDAOFactory::ExecutaScriptTrans_Commit();
        } catch (...) {
            TDAOFactory::ExecutaScriptTrans_Rollback();
            calculo->FreeCalc();
            throw;
        }
        calculo->FreeCalc();
        saida_->Progresso("Gravando o cálculo", 1, 1);
        Carrega();
    }

    //! A pause inside the store's transaction, for the tests that cancel or kill a store under way
    //! (FOLHA_PAUSA_GRAVACAO_MS); the clerk's cancel ends it.
    void Espera() {
        const char *v = std::getenv("FOLHA_PAUSA_GRAVACAO_MS");
        const int ms = v ? std::atoi(v) : 0;
        for (int feito = 0; feito < ms && !saida_->Cancelado(); feito += 20) {
            saida_->Progresso("Gravando o cálculo", feito, ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    int empresa_, colaborador_, referencia_;
    TComponent owner_{nullptr};
    TTelaCalculoIndividual tela_;
    TPainelTela painel_;
    TInconsistencias_JOV inconsistencias_;
    std::unique_ptr<TStringGrid_Calculo> grade_;
    std::string nome_, status_, somenteLeitura_;
    std::string impressao_; //!< the stored rows as loaded
    bool gravado_ = false;
    ISaidaTela *saida_ = nullptr;
};

const RegistraTelaServida registro{
    {Classe, "calculo-individual", "Cálculo individual - folha normal",
     [](const TParametrosTela &p) { return std::make_unique<TTelaCalculoIndividualServida>(p); }}};

} // namespace
} // namespace folha
