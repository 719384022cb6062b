#pragma once
// The services of the host's service manager that the configuration module
// stores but never calls. X(getter suffix, table entry name).
#define KX_CVN_UNREAD_SERVICES(X)                         \
    X(UserManager, userManager)                           \
    X(RightManager, rightManager)                         \
    X(GroupManager, groupManager)                         \
    X(ChannelManager, channelManager)                     \
    X(AlarmManager, alarmManager)                         \
    X(AlarmLinkageManager, alarmLinkageManager)           \
    X(EventManager, eventManager)                         \
    X(RecordManager, recordManager)                       \
    X(RecordPlanManager, recordPlanManager)               \
    X(PlaybackManager, playbackManager)                   \
    X(DownloadManager, downloadManager)                   \
    X(PreviewManager, previewManager)                     \
    X(PtzManager, ptzManager)                             \
    X(TourManager, tourManager)                           \
    X(TvWallManager, tvWallManager)                       \
    X(DecoderManager, decoderManager)                     \
    X(EMapManager, emapManager)                           \
    X(LogManager, logManager)                             \
    X(SystemConfig, systemConfig)                         \
    X(StorageManager, storageManager)                     \
    X(DiskManager, diskManager)                           \
    X(NetworkManager, networkManager)                     \
    X(UpgradeManager, upgradeManager)                     \
    X(BackupManager, backupManager)                       \
    X(SnapshotManager, snapshotManager)                   \
    X(FaceManager, faceManager)                           \
    X(PlateManager, plateManager)                         \
    X(AccessControlManager, accessControlManager)         \
    X(AttendanceManager, attendanceManager)               \
    X(VisitorManager, visitorManager)                     \
    X(PersonManager, personManager)                       \
    X(CardManager, cardManager)                           \
    X(TalkManager, talkManager)                           \
    X(BroadcastManager, broadcastManager)                 \
    X(AudioManager, audioManager)                         \
    X(ScheduleManager, scheduleManager)                   \
    X(TemplateManager, templateManager)                   \
    X(LayoutManager, layoutManager)                       \
    X(WindowManager, windowManager)                       \
    X(ServerManager, serverManager)                       \
    X(ClusterManager, clusterManager)                     \
    X(LicenseManager, licenseManager)                     \
    X(ReportManager, reportManager)                       \
    X(ThermalManager, thermalManager)                     \
    X(IntelligenceManager, intelligenceManager)

namespace KxPluginAPI {
constexpr int kCvnUnreadServiceCount = 45;
}
