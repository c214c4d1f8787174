#include "payroll/uTiposDeFolha.h"

#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "payroll/thirteenth/uFolhas13Gravadas.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <limits>

namespace folha {

namespace {

TotaisFolha TotaisDe(const TTotaisLote &prLote) {
    TotaisFolha t;
    t.colaboradores = prLote.Colaboradores;
    t.proventos = prLote.Proventos;
    t.descontos = prLote.Descontos;
    t.liquido = prLote.Liquido;
    t.inss = prLote.INSS;
    t.irrf = prLote.IRRF;
    t.fgts = prLote.FGTS;
    t.debito = prLote.Debito;
    t.credito = prLote.Credito;
    return t;
}

//! The batch totals of a calculation of type T, when prCalculo is one.
template <class T> bool TotaisDoLoteDe(TCalculo &prCalculo, TotaisFolha &prTotais) {
    const auto *calculo = dynamic_cast<T *>(&prCalculo);
    if (calculo)
        prTotais = TotaisDe(calculo->TotaisDoLote());
    return calculo;
}

int ContaConsulta(const std::string &prSql, const std::vector<Variant> &prParams) {
    return ConexaoAtual()->Query(prSql, prParams).rows.at(0).at(0).AsInteger();
}

class TFolhaNormalTipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "normal"; }
    std::string Descricao() const override { return "folha normal"; }
    bool Feminino() const override { return true; }

    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        return TCalculo::Create<TCalculo_FolhaNormal>(prOwner);
    }

    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> codigos;
        for (const auto &r :
             ConexaoAtual()
                 ->Query("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? "
                         "and BDCODCOL between ? and ?",
                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
                 .rows)
            codigos.insert(r[0].AsInteger());
        return codigos;
    }

    bool TotaisDoLote(TCalculo &prCalculo, TotaisFolha &prTotais) const override {
        return TotaisDoLoteDe<TCalculo_FolhaNormal>(prCalculo, prTotais);
    }

    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        return LeFolhaGravada(prSelecao, prVisita);
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override { return ContaFolhaGravada(prSelecao); }

    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return TFolhaNormalMGR::VerificaExclusao(prEmp, prCols, prRef);
    }

    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        std::unique_ptr<TFolhaNormalMGR> mgr(TFolhaNormalMGR::CreateMgr(nullptr));
        if (prCols.empty()) {
            // The whole month: terminated employees too, with the exclusion of their termination events.
            TParCalculo filtro;
            filtro.wFiltraRescisoes = 2;
            mgr->ProcessoExclusao("BDCODEMP = " + std::to_string(prEmp), "", prRef, filtro, "", "", "", "", false);
        } else {
            for (int c : prCols)
                mgr->ExcluiCalc(prEmp, c, prRef, true);
        }
    }

    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ContaConsulta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN >= ? and "
                             "BDREFFN <= ?",
                             {Variant(prEmp), Variant(prDe), Variant(prAte)});
    }

    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TFolhaNormalMGR::CreateMgr(nullptr));
    }

    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        const Variant e(prEmp), de(prDe), ate(prAte);
        const auto r = ConexaoAtual()->Query(
            "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), count(*) from QSUC_EMPRESAS_TLAN L "
            "where L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FN where BDCODEMP = ? and BDREFFN >= ? and "
            "BDREFFN <= ? union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FN where BDCODEMP = ? and BDREFFN >= ? and "
            "BDREFFN <= ? union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FN where BDCODEMP = ? and BDREFFN >= ? and "
            "BDREFFN <= ?)",
            {e, de, ate, e, de, ate, e, de, ate});
        return {r.rows.at(0).at(0).AsCurrency(), r.rows.at(0).at(1).AsCurrency(), r.rows.at(0).at(2).AsInteger()};
    }
};

//! The advance, the 13th salary and the complement: one stored result per employee and month.
class TFolha13Tipo final : public TTipoDeFolha {
public:
    TFolha13Tipo(TTipoFolha13 prTipo, std::string prNome) : FTipo(prTipo), FNome(std::move(prNome)) {}
    std::string Nome() const override { return FNome; }
    std::string Descricao() const override { return DescricaoFolha13(FTipo); }

    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        switch (FTipo) {
        case TTipoFolha13::Adiantamento:
            return TCalculo::Create<TCalculo_Ad13Salario>(prOwner);
        case TTipoFolha13::Salario:
            return TCalculo::Create<TCalculo_13Salario>(prOwner);
        case TTipoFolha13::Complemento:
            break;
        }
        return TCalculo::Create<TCalculo_Complemento13Salario>(prOwner);
    }

    bool TotaisDoLote(TCalculo &prCalculo, TotaisFolha &prTotais) const override {
        switch (FTipo) {
        case TTipoFolha13::Adiantamento:
            return TotaisDoLoteDe<TCalculo_Ad13Salario>(prCalculo, prTotais);
        case TTipoFolha13::Salario:
            return TotaisDoLoteDe<TCalculo_13Salario>(prCalculo, prTotais);
        case TTipoFolha13::Complemento:
            break;
        }
        return TotaisDoLoteDe<TCalculo_Complemento13Salario>(prCalculo, prTotais);
    }

    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        const std::vector<int> cols = ColaboradoresComFolha13(FTipo, prEmp, prRef, prDe, prAte);
        return std::set<int>(cols.begin(), cols.end());
    }

    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        // A page of employees at a time, so that the memory of a reading is a page's.
        std::vector<int> cols = ColaboradoresComFolha13(FTipo, prSelecao.empresa, prSelecao.competencia, 0,
                                                        std::numeric_limits<int>::max());
        if (!prSelecao.todos)
            cols.erase(std::remove_if(cols.begin(), cols.end(),
                                      [&](int c) {
                                          return !std::binary_search(prSelecao.colaboradores.begin(),
                                                                     prSelecao.colaboradores.end(), c);
                                      }),
                       cols.end());
        TotaisFolha totais;
        constexpr size_t Pagina = 500;
        for (size_t ini = 0; ini < cols.size(); ini += Pagina) {
            const std::vector<int> pagina(cols.begin() + static_cast<std::ptrdiff_t>(ini),
                                          cols.begin() +
                                              static_cast<std::ptrdiff_t>(std::min(cols.size(), ini + Pagina)));
            std::vector<Holerite> holerites;
            for (const TFolha13Gravada &f : LeFolhas13(FTipo, prSelecao.empresa, pagina, prSelecao.competencia))
                holerites.push_back(HoleriteDe(f));
            ContaDependentesIR(prSelecao, holerites);
            for (const Holerite &h : holerites) {
                totais.Soma(h);
                if (prVisita)
                    prVisita(h);
            }
            // The page's entries: a list of codes stays within what the database takes.
            const TTotaisLancamentos l =
                TotaisLancamentos13(FTipo, prSelecao.empresa, prSelecao.competencia, prSelecao.competencia, pagina);
            totais.debito += l.Debito;
            totais.credito += l.Credito;
        }
        return totais;
    }

    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return ContaFolhas13(FTipo, prSelecao.empresa, prSelecao.todos ? std::vector<int>() : prSelecao.colaboradores,
                             prSelecao.competencia);
    }

    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return VerificaExclusao13(FTipo, prEmp, prCols, prRef);
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        ExcluiFolhas13(FTipo, prEmp, prCols, prRef);
    }
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ContaFolhas13Periodo(FTipo, prEmp, prDe, prAte);
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override { return CriaMgrFolha13(FTipo); }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        const TTotaisLancamentos t = TotaisLancamentos13(FTipo, prEmp, prDe, prAte);
        return {t.Debito, t.Credito, t.Lancamentos};
    }

private:
    Holerite HoleriteDe(const TFolha13Gravada &f) const {
        Holerite h;
        h.codcol = f.CodCol;
        h.nome = f.Nome;
        h.tipo = DescricaoFolha13(FTipo);
        for (const TItemFolha13 &i : f.Itens) {
            ItemHolerite item{i.CodVer, i.Descricao, NaturezaDaVerba(i.TipoCodVer, i.Classificacao), i.Referencia,
                              i.Valor};
            if (item.natureza == "provento")
                h.proventos += item.valor;
            else if (item.natureza == "desconto")
                h.descontos += item.valor;
            h.itens.push_back(std::move(item));
        }
        h.liquido = f.Liquido;
        h.base_inss = f.BaseINSS, h.inss = f.INSS, h.base_irrf = f.BaseIRRF, h.irrf = f.IRRF;
        h.base_fgts = f.BaseFGTS, h.fgts = f.FGTS;
        h.avos = f.Avos;
        return h;
    }

    TTipoFolha13 FTipo;
    std::string FNome;
};

} // namespace

const std::vector<const TTipoDeFolha *> &TiposDeFolha() {
    static const TFolhaNormalTipo normal;
    static const TFolha13Tipo adiantamento(TTipoFolha13::Adiantamento, "adiantamento-13");
    static const TFolha13Tipo decimo(TTipoFolha13::Salario, "13");
    static const TFolha13Tipo complemento(TTipoFolha13::Complemento, "complemento-13");
    static const std::vector<const TTipoDeFolha *> tipos{&normal, &adiantamento, &decimo, &complemento};
    return tipos;
}

const TTipoDeFolha *TipoDeFolha(const std::string &prNome) {
    for (const TTipoDeFolha *t : TiposDeFolha())
        if (t->Nome() == prNome)
            return t;
    return nullptr;
}

std::string NomesDosTiposDeFolha() {
    std::string nomes;
    for (const TTipoDeFolha *t : TiposDeFolha())
        nomes += (nomes.empty() ? "" : ", ") + t->Nome();
    return nomes;
}

} // namespace folha
