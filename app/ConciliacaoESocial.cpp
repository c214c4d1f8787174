#include "ConciliacaoESocial.h"

#include "FolhaGravada.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCheckTreeView.h"
#include "reports/uClientDataSet.h"

#include <nlohmann/json.hpp>

namespace folha::app {

namespace {

//! A column's "1.234,56" as money for the JSON (0 for an empty or "*" column).
std::string Numero(const std::string &s) {
    const auto c = Currency::Parse(StringReplace(StringReplace(Trim(s), ".", ""), ",", "."));
    return folha_gravada::Dinheiro(c ? *c : Currency());
}

bool TemNumero(const std::string &s) {
    double d = 0;
    return TextToDouble(StringReplace(StringReplace(Trim(s), ".", ""), ",", "."), d);
}

} // namespace

std::string ExecutaConciliacao(const PedidoConciliacao &p, std::ostream &out) {
    TComponent dono(nullptr);
    TInconsistencias_JOV lista;
    TRelatorio r(&dono, p.empresa, p.referencia, &lista, p.mensal);
    r.SetModeloTotalizador(p.modelo);
    r.CarregaConsulta();
    if (!r.PodeEmitir())
        throw EDadosInvalidos("Não existem informações para gerar o arquivo!");
    std::string arquivo;
    if (!p.saida.empty()) {
        // The file is the S-5011's totals: its own run, as the export screen makes it, leaves the IRRF out of
        // the payroll's general total (the consultation above compares both).
        TRelatorio csv(&dono, p.empresa, p.referencia, &lista, p.mensal);
        csv.FNomeFormDono = "frProcessoExportacaoTotalS5011CSV";
        csv.SetModeloTotalizador(p.modelo);
        TInconsistencias_JOV deste;
        csv.FInconsistencias = &deste;
        csv.CarregaConsulta();
        arquivo = csv.pMontaRelatorio(p.saida);
    }
    checktree::TCheckTreeView arvore;
    TClientDataSet *d = TRelatorio::CriaConjuntoConsulta(&dono);
    r.MostraConsulta(arvore, *d);
    const auto &nos = arvore.Nos();
    if (p.json) {
        for (d->First(); !d->Eof(); d->Next()) {
            const std::string c2 = d->FN("BDCAMPO02").AsString(), c4 = d->FN("BDCAMPO04").AsString();
            if (!TemNumero(c2) || !TemNumero(c4))
                continue;
            const int no = d->FN("BDNODE").AsInteger();
            nlohmann::ordered_json j{{"no", no},
                                     {"estabelecimento", nos.at(size_t(no - 1)).Text},
                                     {"titulo", d->FN("BDTITULO").AsString()},
                                     {"base_folha", Numero(d->FN("BDCAMPO01").AsString())},
                                     {"valor_folha", Numero(c2)},
                                     {"base_esocial", Numero(d->FN("BDCAMPO03").AsString())},
                                     {"valor_esocial", Numero(c4)},
                                     {"diferenca_base", Numero(d->FN("BDCAMPO05").AsString())},
                                     {"diferenca_valor", Numero(d->FN("BDCAMPO06").AsString())},
                                     {"diferenca", d->FN("BDDIFFERENCE").AsBoolean()}};
            out << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
        }
        for (const TDadosCPF_5012 &c : r.CPFs())
            out << folha_gravada::NumerosDeDinheiro(
                       nlohmann::ordered_json{{"cpf", c.wCPF},
                                              {"base_folha", folha_gravada::Dinheiro(c.wValorBase_Tolvo)},
                                              {"irrf_folha", folha_gravada::Dinheiro(c.wValorIR_Tolvo)},
                                              {"base_esocial", folha_gravada::Dinheiro(c.wValorBase_eSocial)},
                                              {"irrf_esocial", folha_gravada::Dinheiro(c.wValorIR_eSocial)}}
                           .dump())
                << "\n";
        for (const TInconsistencia &i : lista.Itens())
            out << nlohmann::ordered_json{{"inconsistencia", i.Texto}}.dump() << "\n";
        if (!arquivo.empty())
            out << nlohmann::ordered_json{{"arquivo", arquivo}}.dump() << "\n";
        return arquivo;
    }
    if (p.consulta || p.saida.empty()) {
        int ultimo = -1;
        for (d->First(); !d->Eof(); d->Next()) {
            const int no = d->FN("BDNODE").AsInteger() - 1;
            if (no != ultimo) {
                const auto &n = nos.at(size_t(no));
                out << (n.Pai < 0 ? "" : "  ") << n.Text << "\n";
                ultimo = no;
            }
            std::string l = (nos.at(size_t(no)).Pai < 0 ? "  " : "    ") + d->FN("BDTITULO").AsString();
            for (int i = 1; i <= 6; ++i) {
                const std::string c = d->FN("BDCAMPO0" + std::to_string(i)).AsString();
                if (!c.empty())
                    l += " | " + c;
            }
            if (d->FN("BDDIFFERENCE").AsBoolean() && !d->FN("BDTITULO").AsString().empty() &&
                TemNumero(d->FN("BDCAMPO06").AsString()))
                l += "   <- diferença";
            out << l << "\n";
        }
    }
    for (const TInconsistencia &i : lista.Itens())
        out << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
    if (!arquivo.empty())
        out << "Arquivo gravado: " << arquivo << "\n";
    return arquivo;
}

} // namespace folha::app
