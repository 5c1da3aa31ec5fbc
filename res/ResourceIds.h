// Identifiers of the dialogs, controls, strings, icon and menu command.
#pragma once

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_BROWSER_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;

constexpr int IDOK = 1;
constexpr int IDC_PARTITIONS = 1000;
constexpr int IDC_DEVICE = 1001;
constexpr int IDC_VOLUMES = 1002;
constexpr int IDC_FILES = 1004;
constexpr int IDC_INFO = 1005;
constexpr int IDC_MESSAGE = 1006;
constexpr int IDC_RELOAD = 1007;
constexpr int IDC_SAVE_SAMPLE = 1009;
constexpr int IDC_AKAI_TYPE = 1010;
// Controls without an id of their own (labels, the About box's icon).
constexpr int IDC_STATIC = -1;

// The system-menu command that opens the About box. Commands keep their low
// four bits free, so handlers compare (id & 0xFFF0).
constexpr int IDM_ABOUTBOX = 0x0010;
